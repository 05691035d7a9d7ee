#pragma once

// Everything the in-game preview takes from the player's installation: the
// fonts its places need, each at the sizes their text scales and the
// player's size settings pick, with its page; the icons of the player's
// definitions and of the menus; and the console's characters. Reading it
// touches the archives' directories and the few files needed. It may take a
// while on a slow disk: call it off the GUI thread.

#include "font_file.h"
#include "game_icons.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace hueloom::game_fonts {

class GameFiles;

// A font at the sizes found; a missing size stands in for by another size of
// the same font, as the game does.
struct GameFont {
    QString name;
    std::array<std::shared_ptr<const FontFace>, 3> sizes; // by kPointSizes

    // The size the game uses for the scale, or null when none loaded.
    const FontFace* face(float scale, SizeLimits limits) const;
};

// The time a load measures itself by (tests give their own).
using LoadClock = std::function<std::chrono::steady_clock::time_point()>;

// What a load read and decoded, against the caps of budget.h.
struct LoadSpent {
    qint64 bytes = 0;  // read or inflated, failed reads too; archives' directories aside
    int files = 0;     // read
    qint64 pixels = 0; // decoded or copied
    int pictures = 0;  // picture files decoded (or refused)
};

struct Installation {
    QString folder;    // the folder tried, as given
    QString q4base;    // empty when it holds none
    QString language;  // the fonts' folder: "english" for sys_lang french, ...
    SizeLimits limits; // from the configs
    QHash<QString, GameFont> fonts;
    // Why a font asked for could not be read, one line by the font's name.
    QHash<QString, QString> fontProblems;
    // The player's icons by their three-byte code, from def/player.def and
    // the menus' definitions; a code whose picture was not found has a
    // null image.
    QHash<QString, QImage> icons;
    // How each of those icons is coloured, by its material.
    QHash<QString, IconColour> iconColours;
    // The console's characters, gfx/2d/bigchars: 16 × 16 cells; null when
    // not found or not asked for.
    QImage consoleCharacters;
    // One line for each thing that went wrong, in the order met.
    QStringList problems;
    // Why nothing can be drawn in the game's fonts (no game, or no font
    // asked for could be read: the first one's problem); empty otherwise.
    QString failure;
    LoadSpent spent;

    bool usable() const { return failure.isEmpty(); }
    const FontFace* face(const QString& font, float scale) const;
    // Whether the installation defines the icon code.
    bool definesIcon(const QString& code) const { return icons.contains(code); }
    // How a defined icon is coloured: its material's stage, or the text
    // colour for a picture without one.
    IconColour iconColour(const QString& code) const {
        return iconColours.value(code, IconColour::ofText());
    }
};

// A font and the text scales it is drawn at.
struct FontNeed {
    QString font;
    std::vector<float> scales;
};

// The fonts of the game's places (the preview draws these): lowpixel at
// the scoreboard's, chat's, kill feed's, frag notice's, browser's and name
// box's scales, profont at the browser tooltip's.
std::vector<FontNeed> placeFontNeeds();

// Loads from a q4base folder or the folder above it: the fonts, and unless
// told not to the icons and the console's characters. Never throws; a
// broken file or one over the caps of budget.h is a line in problems, a font
// that cannot be read is named in fontProblems, and failure says why when no
// font can be. The clock, steady_clock's when empty, bounds the load's time.
// Once the stop is requested, every reader ends within a step (read_check.h)
// and the load returns with the failure "the load was stopped".
std::shared_ptr<const Installation> loadInstallation(const QString& folder,
                                                     const std::vector<FontNeed>& needs,
                                                     bool icons = true, LoadClock clock = {},
                                                     std::stop_token stop = {});

// The settings the drawing depends on, from default.cfg, Quake4Config.cfg
// and autoexec.cfg in the order the game reads them, the later winning.
struct PlayerSettings {
    QString sysLang = QStringLiteral("english");
    SizeLimits limits;
};
PlayerSettings readPlayerSettings(GameFiles& files);
// The same from the configs' bytes, in the order the game reads them.
PlayerSettings settingsFromConfigs(const std::vector<QByteArray>& configs);
// The folder of fonts/ the game reads for that language.
QString fontLanguage(const QString& sysLang);

} // namespace hueloom::game_fonts
