#pragma once

// Small game installations made at run time for the tests and benchmarks:
// nothing of the game's own files is ever used. The writers of the game's
// formats (writers_p.h) come with it. Fonts are solid blocks, one
// per byte, of widths the caller chooses, so that what is drawn can be
// measured exactly.

#include "../writers_p.h"
#include "game_fonts/font_file.h"
#include "game_fonts/game_files.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <map>

namespace hueloom::game_fonts::synthetic {

// A font of solid block glyphs on a page of 16 × 16 cells: byte b is a
// block of widthOf(b) × heightOf(b) page pixels (the height rounded up) at
// its cell's corner, its bottom on the baseline, the pen moving width + gap.
// Cells are 16 pixels square, the page 256 × 256, unless a glyph needs more
// (32 or 64).
struct BlockFont {
    int pointSize = 12;
    int defaultWidth = 4;
    std::map<int, int> widths; // bytes of other widths
    int height = 8;
    std::map<int, float> heights; // bytes of other heights
    int gap = 1;
    float ascent = 9;
    float descent = 2;
    float lineHeight = 12;
    int alpha = 255;

    int widthOf(int byte) const;
    float heightOf(int byte) const;
    int cell() const;
    FontMetrics metrics() const;
    QImage page() const;
    QByteArray fontdat() const { return writeFontdat(metrics()); }
    QByteArray tga(bool runLength = false) const;
};

// lowpixel or profont at 12, 24 or 48 points, shaped like the game's: a
// blank space, lower-case letters shorter than capitals, W 11 units high in
// lowpixel's 12 points, its tallest glyph | 14 (26 in 24 points) and
// profont's 16.66 in 12 points, so that line heights come out as the game's.
BlockFont gameShapedFont(const QString& name, int pointSize);

using Entries = QList<QPair<QString, QByteArray>>;

// The two files of a font's size: "fonts/<language>/<name>_<size>.fontdat"
// and its ".tga".
Entries fontFiles(const BlockFont& font, const QString& name = QStringLiteral("lowpixel"),
                  const QString& language = QStringLiteral("english"));

// Writes a ZIP archive of the entries, deflated or stored; false on failure.
bool writeArchive(const QString& path, const Entries& entries, bool deflate = true);

// An entry of an archive as the game's archives hold them: a file, stored
// or deflated, or a directory (a name ending in "/", no data).
struct ArchiveEntry {
    QString name;
    QByteArray data;
    bool deflate = true;
};
using ArchiveEntries = QList<ArchiveEntry>;
// Writes the entries in their order; false on failure.
bool writeArchive(const QString& path, const ArchiveEntries& entries);

// Writes each entry as a loose file under the folder.
bool writeLoose(const QString& folder, const Entries& entries);

// The files' seam over the real disk: before each read from a file it calls
// beforeRead with the file's path, and it counts the bytes read. What a
// test does to a file between two reads, and how much a load reads.
struct WatchedDisk {
    std::function<void(const QString& path)> beforeRead;
    qint64 bytesRead = 0;
    // Opens through this, which must outlive what it opens.
    FileOpener opener();
};

// Installations crafted to cost time, memory or files from elsewhere, each
// beside well-formed fonts (wellFormedFonts()).
enum class Hostile {
    OpenCommentMaterial,   // a 1 MB material file whose comment is left open
    HugePictureBy8Lines,   // 8 icon lines naming a run-length 8192 × 8192 TGA
    HugePictureBy256Lines, // the same named by 256
    TallFontAtPointOne,    // lowpixel_12.fontdat: W 400 units tall at point size 1
    ThreeLargePictures,    // three icons of 4096 × 3000, over the load's pixels
    GuideExpansion,        // 256 guide lines of 1000-byte arguments, one 64 KB template
    GuideTemplates,        // 256 templates of 60 KB, 16 parameters almost matching
};
inline constexpr Hostile kHostiles[] = {
    Hostile::OpenCommentMaterial, Hostile::HugePictureBy8Lines, Hostile::HugePictureBy256Lines,
    Hostile::TallFontAtPointOne,  Hostile::ThreeLargePictures,  Hostile::GuideExpansion,
    Hostile::GuideTemplates};
const char* hostileName(Hostile kind);

// lowpixel at 12 and 24 points and profont at 12: what the places need.
Entries wellFormedFonts();
// The fonts and the hostile files.
Entries hostile(Hostile kind);
// A run-length TGA of one colour: a few bytes for each 128 pixels.
QByteArray runLengthPicture(int width, int height);
// def/player.def's text: icon lines 000, 001, ... each naming the material.
QByteArray iconLines(int count, const QByteArray& material);

// An installation shaped like the game's, small and made here, nothing of
// the game's own: several archives holding directory entries (some after
// their files), stored and deflated entries, and loose configs.
// - fonts/english/: lowpixel and profont at 12, 24 and 48 points
//   (gameShapedFont()).
// - Icons of every kind: def/player.def names materials made by guide lines
//   of materials/hud.mtr (w00-w09, dm0, dm1, qad; w10 in the later
//   archive's materials/napalmgun.mtr) from the template
//   icon_shader_colored of guides/material.guide, fixed colours and the
//   text's alpha; some by a .tga name (dm0, dm1); bare pictures with no
//   material (fde, fdd, vce, vcd, flm, fls, yrd, nrd); and a mod's three
//   keys whose materials are blocks of materials/mod_icons.mtr: fixed
//   colours and alpha (mfx), parm colours (mpr) and colored (mcl). The
//   defineicon lines of guis/mainmenu.gui (fve, pse, dse, pbe, rpe, arr),
//   guis/scoreboard.gui (rgn, grd, dbl, sct) and guis/mphud.gui (teh, tea,
//   guide materials of hud.mtr).
// - The console's characters, gfx/2d/bigchars.tga, with no material.
// - default.cfg in an archive, and a loose Quake4Config.cfg as the game
//   writes it: quoted keys, the modifier keys, the font-size limits.
// The pictures: white 32 × 32 weapons, a 64 × 64 cyan quad damage, and the
// others of sizes of their own (see shapedGame()).
struct GameShape {
    // By the archive's file name.
    std::map<QString, ArchiveEntries> archives;
    Entries loose;
};
GameShape shapedGame();
// Writes the shape under folder/q4base; false on failure.
bool writeGame(const QString& folder, const GameShape& shape);
// The picture of a shaped icon: transparent, with a block of the colour
// inset by a quarter of its size on every side.
QImage iconPicture(QSize size, QRgb colour);

} // namespace hueloom::game_fonts::synthetic
