#include "picture_reader_p.h"

namespace hueloom::forms {

// A thread of its own rather than a pool's: the requests reach it when it
// starts and the pictures come back when it is joined, two hand-overs that
// order everything between them, with no queue or lock in between.
PictureReader::PictureReader(std::vector<PictureRequest> requests) {
    if (requests.empty())
        return;
    m_worker = std::thread([this, requests = std::move(requests)] {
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
    });
}

PictureReader::~PictureReader() {
    if (m_worker.joinable())
        m_worker.join();
}

std::vector<ReadPicture> PictureReader::take() {
    std::vector<ReadPicture> pictures;
    if (!m_worker.joinable())
        return pictures;
    m_worker.join();
    for (Decoded& decoded : m_decoded)
        pictures.push_back(
            {QPixmap::fromImage(std::move(decoded.picture)), std::move(decoded.scaled)});
    m_decoded.clear();
    return pictures;
}

} // namespace hueloom::forms
