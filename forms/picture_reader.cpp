#include "picture_reader_p.h"

#include <QThread>

namespace hueloom::forms {

// A thread of its own rather than a pool's, so that nothing but its start
// and the lock stands between the requests and the pictures. A QThread, not
// a plain one: reading a picture leaves Qt data in the thread's own storage
// (a regular expression's stack among it), which Qt frees as its own
// threads end, and on Windows frees wrongly for a thread it did not start.
PictureReader::PictureReader(std::vector<PictureRequest> requests) {
    if (requests.empty())
        return;
    m_worker.reset(QThread::create([this, requests = std::move(requests)] {
        const std::lock_guard guard(m_lock);
        m_decoded.reserve(requests.size());
        for (const PictureRequest& request : requests) {
            Decoded decoded{QImage(request.path), {}};
            // Into the format a pixmap keeps an opaque picture in: for a
            // palette picture such as the banner that is most of the work,
            // and it leaves the pixmap nothing to convert.
            if (!decoded.picture.isNull() && !decoded.picture.hasAlphaChannel())
                decoded.picture.convertTo(QImage::Format_RGB32);
            if (!decoded.picture.isNull() && !request.scaledSize.isEmpty()) {
                decoded.scaled = decoded.picture.scaled(request.scaledSize, Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation);
            }
            m_decoded.push_back(std::move(decoded));
        }
    }));
    m_worker->start();
}

PictureReader::~PictureReader() {
    if (m_worker)
        m_worker->wait();
}

std::vector<ReadPicture> PictureReader::take() {
    std::vector<ReadPicture> pictures;
    if (!m_worker)
        return pictures;
    m_worker->wait();
    m_worker.reset();
    const std::lock_guard guard(m_lock);
    for (Decoded& decoded : m_decoded)
        pictures.push_back(
            {QPixmap::fromImage(std::move(decoded.picture)), std::move(decoded.scaled)});
    m_decoded.clear();
    return pictures;
}

} // namespace hueloom::forms
