#pragma once

// Where the program's pictures live inside the Qt resource system. The pictures
// themselves are made by picture_generator/ and embedded by this library, so
// callers only ever deal with these paths.

#include <QString>
#include <QStringList>

namespace hueloom::resources {

inline constexpr int kIconPictureCount = 9;
inline constexpr int kSwatchPictureCount = 90;

// ":/hueloom/icons/icon_<index>.bmp"; empty when index is out of range.
QString iconPicturePath(int index);

// ":/hueloom/swatches/swatch_<NN>.gif"; empty when index is out of range.
QString swatchPicturePath(int index);

QString bannerPath();

// A picture of the game's own for a weapon icon that no button shows
// (the dark matter gun, 9); empty for the others.
QString gameIconPath(int weapon);

// The window icon in every size we ship, smallest first.
QStringList programIconPaths();

} // namespace hueloom::resources
