#include "picture_reader_p.h"

#include "design.h"
#include "text_p.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace hueloom::forms {

namespace {

ReadPicture read(const PictureRequest& request) {
    if (!request.scaledSize.isEmpty())
        return {{}, scaledPicture(request.path, request.scaledSize)};
    // A palette picture is most of the work here, which leaves the pixmap
    // nothing to convert.
    return {inPixmapFormat(readPicture(request.path)), {}};
}

// Work for the pool, handed over under a mutex of our own: the pool's own
// queue and locks are Qt's, out of the thread check's sight, and a job's
// captured data would look written on one thread and read on another with
// nothing between. The task given to the pool carries no data itself.
struct PoolJobs {
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
};

PoolJobs& poolJobs() {
    static PoolJobs jobs;
    return jobs;
}

void runOnPool(std::function<void()> job) {
    PoolJobs& pool = poolJobs();
    {
        const std::lock_guard lock(pool.mutex);
        pool.jobs.push_back(std::move(job));
    }
    QThreadPool::globalInstance()->start([] {
        PoolJobs& pool = poolJobs();
        std::function<void()> next;
        {
            const std::lock_guard lock(pool.mutex);
            next = std::move(pool.jobs.front());
            pool.jobs.pop_front();
        }
        next();
    });
}

std::vector<std::vector<PictureRequest>> oneBatch(std::vector<PictureRequest> requests) {
    std::vector<std::vector<PictureRequest>> batches;
    batches.push_back(std::move(requests));
    return batches;
}

std::map<const WindowDesign*, PicturesAhead>& readAhead() {
    static std::map<const WindowDesign*, PicturesAhead> pictures;
    return pictures;
}

} // namespace

// On a thread of Qt's own pool: reading a picture leaves Qt data in the
// thread's own storage (a regular expression's stack among it), which Qt
// frees as its own threads end, and on Windows frees wrongly for a thread it
// did not start. And Qt's scaling and conversion of a large picture, which
// elsewhere spread over threads of that pool that they first start, run on
// in the pool's own thread: the one worker is enough beside the GUI thread.
PictureReader::PictureReader(std::vector<std::vector<PictureRequest>> batches) {
    if (std::ranges::all_of(batches, &std::vector<PictureRequest>::empty))
        return;
    std::vector<std::shared_ptr<std::promise<std::vector<ReadPicture>>>> promises;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        promises.push_back(std::make_shared<std::promise<std::vector<ReadPicture>>>());
        m_batches.push_back(promises.back()->get_future());
    }
    runOnPool([promises = std::move(promises), batches = std::move(batches)] {
        std::size_t batch = 0;
        try {
            for (; batch < batches.size(); ++batch) {
                std::vector<ReadPicture> pictures;
                pictures.reserve(batches[batch].size());
                for (const PictureRequest& request : batches[batch])
                    pictures.push_back(read(request));
                promises[batch]->set_value(std::move(pictures));
            }
        } catch (...) {
            for (; batch < promises.size(); ++batch)
                promises[batch]->set_exception(std::current_exception());
        }
    });
}

PictureReader::PictureReader(std::vector<PictureRequest> requests)
    : PictureReader(oneBatch(std::move(requests))) {}

PictureReader::~PictureReader() {
    for (const auto& batch : m_batches) {
        if (batch.valid())
            batch.wait();
    }
}

std::vector<ReadPicture> PictureReader::take(std::size_t batch) {
    if (batch >= m_batches.size() || !m_batches[batch].valid())
        return {};
    return m_batches[batch].get();
}

std::vector<PictureRequest> pictureRequests(const WindowDesign& design) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    std::vector<PictureRequest> requests;
    for (const ControlDesign& control : design.controls) {
        if (control.picture.empty())
            continue;
        const QSize box(twipsToPixels(control.width), twipsToPixels(control.height));
        requests.push_back({toQString(control.picture),
                            control.kind == ControlKind::Picture ? box * ratio : QSize()});
    }
    return requests;
}

// Read in the format its suffix names. Asked to find the format itself, Qt
// loads every image plugin there is to ask each whether it knows it, even
// for a format it reads without one (BMP, PNG): milliseconds and a megabyte
// at start-up for nothing.
QImage readPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull()) // a suffix that does not say the format
        picture = QImage(path);
    return picture;
}

QString readyScaledPath(const QString& path, const QSize& size) {
    const qsizetype slash = path.lastIndexOf(u'/');
    qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= slash + 1) // no suffix, or a name that is all suffix
        dot = path.size();
    return path.first(dot) + u"@%1x%2"_s.arg(size.width()).arg(size.height()) + path.sliced(dot);
}

QImage scaledPicture(const QString& path, const QSize& size) {
    if (size.isEmpty())
        return {};
    const QString ready = readyScaledPath(path, size);
    if (QFile::exists(ready)) {
        QImage picture = readPicture(ready);
        if (picture.size() == size)
            return inPixmapFormat(std::move(picture));
    }
    const QImage picture = readPicture(path);
    return picture.isNull() ? QImage() : scaledAsALabelScales(picture, size);
}

QImage scaledAsALabelScales(const QImage& picture, const QSize& size) {
    return inPixmapFormat(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage inPixmapFormat(QImage picture) {
    picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
    return picture;
}

void keepReadAhead(const WindowDesign& design, PicturesAhead pictures) {
    readAhead().insert_or_assign(&design, std::move(pictures));
}

std::optional<PicturesAhead> takeReadAhead(const WindowDesign& design) {
    const auto found = readAhead().find(&design);
    if (found == readAhead().end())
        return std::nullopt;
    PicturesAhead pictures = std::move(found->second);
    readAhead().erase(found);
    return pictures;
}

} // namespace hueloom::forms
