#pragma once

// The stand-in for the game's fonts and icons when the installation lacks
// them: a size of a system font laid out as the game's font files are,
// glyph by glyph on a page of 16 × 16 cells, and a shape of the game's
// icon's proportions. Made on demand and kept, within bounds, by the object that owns
// the cache.

#include "game_fonts/font_file.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <map>
#include <memory>
#include <tuple>

namespace hueloom::ingame_preview {

// A face of the family at the pixel size.
std::shared_ptr<const game_fonts::FontFace> makeStandInFace(const QString& family, int pointSize,
                                                            bool bold);

// The console's characters in 16 × 16 cells of 8 × 16 pixels, white.
QImage makeStandInConsole();

// The icon's picture at the height, as wide as the game's picture is for
// it (square for a key the game's files lack), in its picture's colour
// (white but the quad damage's cyan): our drawing of a weapon as a shape,
// else a ring with the key.
QImage makeStandInIcon(const QString& code, int height);

class StandInCache {
public:
    const game_fonts::FontFace& face(const QString& family, int pointSize, bool bold);
    QImage icon(const QString& code, int height);
    QImage consoleCharacters();

private:
    // Faces are handed out by reference and kept: their keys are the two
    // families at the game's three sizes. Icons come at any height, so
    // their cache starts again past its bounds, in count and in pixels
    // (sixteen pictures of the largest height asked, 480 pixels, square:
    // 14 MiB).
    static constexpr qsizetype kMaxIcons = 256;
    static constexpr qint64 kMaxIconPixels = 16LL * 480 * 480;
    QMutex m_mutex;
    std::map<std::tuple<QString, int, bool>, std::shared_ptr<const game_fonts::FontFace>> m_faces;
    QHash<std::pair<QString, int>, QImage> m_icons;
    qint64 m_iconPixels = 0;
    QImage m_console;
};

} // namespace hueloom::ingame_preview
