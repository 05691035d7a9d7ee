#pragma once

// How a picture control shows its picture: stretched over its box as a
// label stretches a picture. A large picture can come with a copy already
// scaled to the box it is shown in, stored beside it and named for that
// size; the window then opens without reading and scaling the large one.

#include <QImage>
#include <QSize>
#include <QString>

namespace hueloom::forms {

// Where the copy of the picture at path, scaled to size, is looked for:
// "banner.bmp" at 311 x 62 is "banner@311x62.bmp" in the same folder.
QString readyScaledPath(const QString& path, const QSize& size);

// The picture smooth-scaled to size as QLabel scales the pixmap of a
// picture it stretches over its box, in the format a pixmap keeps it in.
QImage scaledAsALabelScales(const QImage& picture, const QSize& size);

// The picture at path as a picture control of that many device pixels
// shows it: the ready-scaled copy where there is one of exactly that size,
// else the picture read and scaled. Null when neither can be read.
QImage scaledPicture(const QString& path, const QSize& size);

} // namespace hueloom::forms
