#pragma once

// The game's TGA pictures: the font pages and the icons.
//
// A reader of our own rather than Qt's image plugin: Qt's TGA reader is an
// extra plugin (Qt Image Formats) that a Windows build would have to build
// and ship beside Qt, and it reads only uncompressed true colour (image type
// 2), and only with the TGA 2.0 footer; Debian 12's plugin (Qt 6.4) refuses
// run-length encoded true colour (type 10), grey (types 3 and 11) and a
// type 2 file without the footer, all of which the game reads. This reads
// those four kinds, 24 or 32 bits a pixel for true colour and 8 for grey,
// from the lower-left or the upper-left corner, and nothing else.

#include "read_check.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace hueloom::game_fonts {

// The largest picture the game's renderer takes on a side.
inline constexpr int kMaxTgaSide = 8192;

// The picture as ARGB32; a null image and a one-line reason when the bytes
// are no picture of these kinds (impossible dimensions, more pixels than
// budget::kPicturePixels, cut short, other kinds). A picture without an
// alpha channel (24-bit or grey) is opaque. The check is asked as the
// pixels are decoded; told to stop, the picture is null.
QImage readTga(QByteArrayView bytes, QString* problem, const ReadCheck& check = {});

// The width and height the header claims, read before anything is decoded;
// an invalid size when the bytes are shorter than a header.
QSize tgaSize(QByteArrayView bytes);

} // namespace hueloom::game_fonts
