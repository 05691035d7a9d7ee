#pragma once

// One size of one of the game's fonts: its .fontdat file (the glyphs'
// sizes, offsets and places on the page) and its page picture, whose alpha
// channel holds the glyphs.

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace hueloom::game_fonts {

// A .fontdat file is exactly this long: 256 glyphs of nine 32-bit floats,
// four more, and 4 bytes that mean nothing.
inline constexpr qsizetype kFontdatBytes = 256 * 9 * 4 + 4 * 4 + 4;
static_assert(kFontdatBytes == 9236);

// The sizes the game keeps a font in, in points.
inline constexpr std::array<int, 3> kPointSizes{12, 24, 48};

struct Glyph {
    float width = 0; // the bitmap's size, in glyph units
    float height = 0;
    float advance = 0;                    // how far the pen moves
    float left = 0;                       // from the pen to the bitmap's left edge
    float top = 0;                        // from the baseline up to the bitmap's top
    float s1 = 0, t1 = 0, s2 = 0, t2 = 0; // the bitmap's corners on the page, 0 to 1
};

struct FontMetrics {
    std::array<Glyph, 256> glyphs;
    float pointSize = 0;
    float lineHeight = 0;
    float ascent = 0;
    float descent = 0;
};

// The file read, or nothing and a one-line reason: a file of another
// length, a value that is not a number or beyond any font's (a glyph wider
// than 4096 units), a glyph whose corners lie off the page.
std::optional<FontMetrics> parseFontdat(QByteArrayView bytes, QString* problem);

// A size of a font ready to draw: the metrics and the page's alpha channel.
struct FontFace {
    QString name;       // "lowpixel"
    int pointSize = 12; // 12, 24 or 48, as the file is named
    FontMetrics metrics;
    QImage alpha;   // Format_Alpha8, the page's alpha channel
    QString origin; // where it came from, for the player: "fonts/english/lowpixel_12 in pak001.pk4"

    // Canvas pixels for one glyph unit at a place's text scale.
    float unit(float scale) const { return scale * 48.0f / metrics.pointSize; }
};

// The largest text scales drawn from the 12-point and the 24-point files:
// the player's settings gui_smallFontLimit and gui_mediumFontLimit.
struct SizeLimits {
    float small = 0.3f;
    float medium = 0.6f;
};

// The font's size the game uses for a text scale: 12 points up to the small
// limit, 24 up to the medium one, 48 above.
int pointSizeForScale(float scale, SizeLimits limits = {});

} // namespace hueloom::game_fonts
