#include "picture_reader_p.h"

#include <QThreadPool>

#include <memory>

namespace hueloom::forms {

PictureReader::PictureReader(std::vector<PictureRequest> requests) {
    if (requests.empty())
        return;
    // std::function, which the pool takes, wants a task it can copy.
    auto pictures = std::make_shared<std::promise<std::vector<Decoded>>>();
    m_pictures = pictures->get_future();
    QThreadPool::globalInstance()->start([requests = std::move(requests), pictures] {
        std::vector<Decoded> read;
        read.reserve(requests.size());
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
            read.push_back(std::move(decoded));
        }
        pictures->set_value(std::move(read));
    });
}

std::vector<ReadPicture> PictureReader::take() {
    std::vector<ReadPicture> pictures;
    if (!m_pictures.valid())
        return pictures;
    for (Decoded& decoded : m_pictures.get())
        pictures.push_back(
            {QPixmap::fromImage(std::move(decoded.picture)), std::move(decoded.scaled)});
    return pictures;
}

} // namespace hueloom::forms
