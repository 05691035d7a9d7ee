#pragma once

// One line of the game's text drawn by the game's rules: where each glyph
// and icon lands, how far the pen moves, the shadow, the width a place
// centres or right-aligns by, and where a line wraps.

#include "canvas_p.h"

#include "game_text/drawn_items.h"

#include <QHash>

#include <vector>

namespace hueloom::game_fonts {
struct FontFace;
}

namespace hueloom::ingame_preview {

class PlaceFonts;

// How text is drawn in a place.
struct Style {
    const game_fonts::FontFace* face;
    float scale;
    Rgba colour;
    bool shadow;
};

using game_text::DrawnItem;
using Line = std::vector<DrawnItem>;

class Writer {
public:
    Writer(Canvas& canvas, const PlaceFonts& fonts);

    // The game's bytes as the place draws them, starting in its colour.
    Line items(QByteArrayView bytes, Rgba colour) const;

    // How far the pen moves past the item: a glyph's advance times the unit
    // rounded up; an icon's width times W's height over its height.
    float advance(const DrawnItem& item, const Style& style) const;
    // Where the pen ends after the line, from 0.
    float penWidth(const Line& line, const Style& style) const;
    // The width a place centres or right-aligns the line by: each glyph's
    // advance rounded up and each icon's advance in the font's units rounded
    // down, the sum times the unit, rounded down.
    float width(const Line& line, const Style& style) const;
    // The items whose pen ends within the width, from the start.
    Line cutAt(const Line& line, const Style& style, float width) const;
    // What a wrapped line starts with: the last code before it, whatever
    // it is (an icon drawn again), or the last that is not an icon.
    enum class Carry { LastCode, LastColour };
    // The text in lines no wider than the width, broken after the last
    // blank that fits or else at the glyph that does not; each later line
    // starts with a code of the line before. At most maxLines.
    std::vector<Line> wrap(const QByteArray& bytes, const Style& style, float width, int maxLines,
                           Carry carry) const;

    // The baseline of text whose box starts at top: the unit times the
    // font's tallest glyph below it, rounded down.
    float baselineBelow(float top, const Style& style) const;
    // The distance between wrapped lines.
    float lineStep(const Style& style) const;

    // Draws from the pen at x; returns where the pen ends.
    float draw(const Line& line, const Style& style, float x, float baseline);

private:
    struct FaceFacts {
        float reach;   // furthest left of the pen a glyph starts; NaN if the pen moves back
        float tallest; // the largest glyph height, in glyph units
    };
    const FaceFacts& factsOf(const game_fonts::FontFace& face) const;
    // The icon's picture's width over its height; 0 when nothing defines it.
    float iconAspect(const QString& code) const;

    Canvas& m_canvas;
    const PlaceFonts& m_fonts;
    mutable QHash<const game_fonts::FontFace*, FaceFacts> m_facts;
    mutable QHash<QString, float> m_aspects; // by icon code, for this drawing
};

} // namespace hueloom::ingame_preview
