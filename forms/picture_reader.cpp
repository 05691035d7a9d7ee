#include "picture_reader_p.h"

#include <QImage>
#include <QThreadPool>

#include <memory>

namespace hueloom::forms {

PictureReader::PictureReader(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // std::function, which the pool takes, wants a task it can copy.
    auto images = std::make_shared<std::promise<std::vector<QImage>>>();
    m_images = images->get_future();
    QThreadPool::globalInstance()->start([paths, images] {
        std::vector<QImage> read;
        read.reserve(std::size_t(paths.size()));
        for (const QString& path : paths) {
            QImage image(path);
            // Into the format a pixmap keeps an opaque picture in: for a
            // palette picture such as the banner that is most of the work,
            // and it leaves the pixmap nothing to convert.
            if (!image.isNull() && !image.hasAlphaChannel())
                image.convertTo(QImage::Format_RGB32);
            read.push_back(std::move(image));
        }
        images->set_value(std::move(read));
    });
}

std::vector<QPixmap> PictureReader::take() {
    std::vector<QPixmap> pixmaps;
    if (!m_images.valid())
        return pixmaps;
    for (QImage& image : m_images.get())
        pixmaps.push_back(QPixmap::fromImage(std::move(image)));
    return pixmaps;
}

} // namespace hueloom::forms
