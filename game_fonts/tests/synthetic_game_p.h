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

// A font of solid block glyphs on a 256 × 256 page of 16 × 16 cells: byte b
// is a block of widthOf(b) × height page pixels at its cell's corner, its
// bottom on the baseline, the pen moving width + gap.
struct BlockFont {
    int pointSize = 12;
    int defaultWidth = 4;
    std::map<int, int> widths; // bytes of other widths
    int height = 8;
    int gap = 1;
    float ascent = 9;
    float descent = 2;
    float lineHeight = 12;
    int alpha = 255;

    int widthOf(int byte) const;
    FontMetrics metrics() const;
    QImage page() const;
    QByteArray fontdat() const { return writeFontdat(metrics()); }
    QByteArray tga(bool runLength = false) const;
};

using Entries = QList<QPair<QString, QByteArray>>;

// The two files of a font's size: "fonts/<language>/<name>_<size>.fontdat"
// and its ".tga".
Entries fontFiles(const BlockFont& font, const QString& name = QStringLiteral("lowpixel"),
                  const QString& language = QStringLiteral("english"));

// Writes a ZIP archive of the entries, deflated or stored; false on failure.
bool writeArchive(const QString& path, const Entries& entries, bool deflate = true);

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
};
inline constexpr Hostile kHostiles[] = {Hostile::OpenCommentMaterial, Hostile::HugePictureBy8Lines,
                                        Hostile::HugePictureBy256Lines, Hostile::TallFontAtPointOne,
                                        Hostile::ThreeLargePictures};
const char* hostileName(Hostile kind);

// lowpixel at 12 and 24 points and profont at 12: what the places need.
Entries wellFormedFonts();
// The fonts and the hostile files.
Entries hostile(Hostile kind);
// A run-length TGA of one colour: a few bytes for each 128 pixels.
QByteArray runLengthPicture(int width, int height);
// def/player.def's text: icon lines 000, 001, ... each naming the material.
QByteArray iconLines(int count, const QByteArray& material);

} // namespace hueloom::game_fonts::synthetic
