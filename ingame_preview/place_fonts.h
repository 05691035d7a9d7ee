#pragma once

// The fonts the places are drawn in: the installation's, or a stand-in made
// from the system's fonts when there is no installation or a font of it
// failed, with the one line that says which and why.

#include "game_fonts/font_file.h"
#include "game_fonts/game_icons.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace hueloom::game_fonts {
struct Installation;
}

namespace hueloom::ingame_preview {

class StandInCache;

class PlaceFonts {
public:
    // The installation's fonts when it is usable, else the stand-in with
    // its failure.
    static std::shared_ptr<const PlaceFonts>
    fromInstallation(std::shared_ptr<const game_fonts::Installation> installation);
    // The stand-in, and why (which installation was tried, what was wrong).
    static std::shared_ptr<const PlaceFonts> standIn(const QString& reason);
    ~PlaceFonts();

    bool isStandIn() const { return !m_installation; }
    // One line for the player.
    QString statusLine() const;
    // The line for a stand-in, and why it stands in.
    static QString standInLine(const QString& reason);
    const QString& reason() const { return m_reason; }
    // What of the installation could not be used (a broken or refused file,
    // a budget run out), one line each; empty for the stand-in.
    QStringList problems() const;

    // The size of a font the game draws at the scale; a stand-in's when
    // the installation has none.
    const game_fonts::FontFace& face(const QString& font, float scale) const;
    // The console's characters: a picture of 16 × 16 cells, byte b in row
    // b / 16 and column b mod 16, white where a glyph is; the installation's
    // gfx/2d/bigchars, or a stand-in.
    QImage consoleCharacters() const;
    // Whether the game draws an icon for the code: the installation defines
    // it; without one, the game's own files do (game_icons.h). A code
    // nothing defines draws nothing and takes no room.
    bool drawsIcon(const QString& code) const;
    // The size of the icon's picture in pixels (its region's): what its
    // width in a line comes from; empty when drawsIcon is false.
    QSize iconSize(const QString& code) const;
    // How the icon's picture is coloured: by its material, or as the game's
    // own files colour it.
    game_fonts::IconColour iconColour(const QString& code) const;
    // The icon's picture about the height given (in device pixels): the
    // installation's, else a stand-in; null when drawsIcon is false.
    QImage icon(const QString& code, int height) const;

private:
    PlaceFonts();
    std::shared_ptr<const game_fonts::Installation> m_installation;
    QString m_reason;
    std::unique_ptr<StandInCache> m_standIns;
};

} // namespace hueloom::ingame_preview
