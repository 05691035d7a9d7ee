#pragma once

// --render with --place or --game: the name in the game's places, drawn in
// the fonts of an installation (the one given with --game, or the first
// the folder search finds), or with the stand-in and a line on standard
// error saying which installation was tried and what was wrong.

#include <QImage>
#include <QString>

#include <optional>

class QTextStream;

namespace hueloom::app {

// The picture, or nothing after a line on err when the place is unknown.
std::optional<QImage> renderPlacePicture(const QString& name, int scale, const QString& place,
                                         const QString& gameFolder, QTextStream& err);

} // namespace hueloom::app
