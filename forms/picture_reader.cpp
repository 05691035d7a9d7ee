#include "picture_reader_p.h"

#include "design.h"
#include "text_p.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace hueloom::forms {

namespace {

ReadPicture read(const PictureRequest& request) {
    QImage picture = readPicture(request.path);
    if (picture.isNull())
        return {};
    // A palette picture is most of the work here, which leaves the pixmap
    // nothing to convert.
    if (request.scaledSize.isEmpty())
        return {inPixmapFormat(std::move(picture)), {}};
    return {{}, scaledAsALabelScales(picture, request.scaledSize)};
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

std::map<const WindowDesign*, std::vector<ReadPicture>>& readAhead() {
    static std::map<const WindowDesign*, std::vector<ReadPicture>> pictures;
    return pictures;
}

} // namespace

// On a thread of Qt's own pool: reading a picture leaves Qt data in the
// thread's own storage (a regular expression's stack among it), which Qt
// frees as its own threads end, and on Windows frees wrongly for a thread it
// did not start. And Qt's scaling and conversion of a large picture, which
// elsewhere spread over threads of that pool that they first start, run on
// in the pool's own thread: the one worker is enough beside the GUI thread.
PictureReader::PictureReader(std::vector<PictureRequest> requests) {
    if (requests.empty())
        return;
    auto promise = std::make_shared<std::promise<std::vector<ReadPicture>>>();
    m_pictures = promise->get_future();
    runOnPool([promise, requests = std::move(requests)] {
        try {
            std::vector<ReadPicture> pictures;
            pictures.reserve(requests.size());
            for (const PictureRequest& request : requests)
                pictures.push_back(read(request));
            promise->set_value(std::move(pictures));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
}

PictureReader::~PictureReader() {
    if (m_pictures.valid())
        m_pictures.wait();
}

std::vector<ReadPicture> PictureReader::take() {
    if (!m_pictures.valid())
        return {};
    return m_pictures.get();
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

QImage scaledAsALabelScales(const QImage& picture, const QSize& size) {
    return inPixmapFormat(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage inPixmapFormat(QImage picture) {
    picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
    return picture;
}

void keepReadAhead(const WindowDesign& design, std::vector<ReadPicture> pictures) {
    readAhead().insert_or_assign(&design, std::move(pictures));
}

std::optional<std::vector<ReadPicture>> takeReadAhead(const WindowDesign& design) {
    const auto found = readAhead().find(&design);
    if (found == readAhead().end())
        return std::nullopt;
    std::vector<ReadPicture> pictures = std::move(found->second);
    readAhead().erase(found);
    return pictures;
}

} // namespace hueloom::forms
