#pragma once

// Writers for the Windows bitmap family (.bmp files and .ico icon groups).
// Qt's own writers pick the bit depth themselves and cannot write 8-bit icon
// images, so the headers and pixel rows are laid out here by hand.

#include <QByteArray>
#include <QImage>

#include <span>

namespace hueloom::resources::generator {

// An .ico image: the picture with its alpha channel and the depth to store it at
// (8 for a 256-colour palette image, 32 for BGRA). Both depths get an AND mask.
struct IconImage {
    QImage picture;
    int bitsPerPixel = 32;
};

// An uncompressed BMP: 8 bits per pixel with its colour table when the image is
// Format_Indexed8; 32 bits with the alpha byte named in a version 4 header
// when it has an alpha channel; 24 bits per pixel otherwise.
QByteArray bmpFile(const QImage& image);

QByteArray icoFile(std::span<const IconImage> images);

} // namespace hueloom::resources::generator
