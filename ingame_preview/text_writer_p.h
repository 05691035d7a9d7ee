#pragma once

// The game's text drawn by the game's rules: where each glyph and icon
// lands, how far the pen moves, the shadow, the width a place centres,
// right-aligns and wraps by, where a line ends or wraps and how far the
// next one is below it.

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
    // Added to each glyph's advance, in glyph units: the pen moves by
    // (advance + spacing) × unit, rounded up, and the measured width counts
    // it once a glyph. Icons take none.
    float spacing = 0;
};

using game_text::DrawnItem;
using Line = std::vector<DrawnItem>;

class Writer {
public:
    Writer(Canvas& canvas, const PlaceFonts& fonts);

    // The game's bytes as the place draws them, starting in its colour.
    Line items(QByteArrayView bytes, Rgba colour) const;

    // How far the pen moves past the item: a glyph's advance and the
    // style's spacing, times the unit, rounded up; an icon's width times W's
    // height over its height.
    float advance(const DrawnItem& item, const Style& style) const;
    // What the item adds to a line's measured width, in glyph units: a
    // glyph's advance rounded up, and the spacing; an icon's width times W's
    // height over its height, rounded down.
    float measureUnits(const DrawnItem& item, const Style& style) const;
    // The width a place centres, right-aligns and wraps the line by: the
    // items' measure together, times the unit, rounded down. It can differ
    // from the pen's.
    float width(const Line& line, const Style& style) const;
    float widthOfUnits(float units, const Style& style) const;
    // The width of the icon's picture in its own pixels; 0 without one.
    int iconPictureWidth(const DrawnItem& icon) const;

    // A box that does not wrap: its one line ends at the first line feed or
    // carriage return, and once it is wider than the width, after the item
    // that made it so (that item stays).
    Line oneLine(const Line& line, const Style& style, float width) const;
    // A box that wraps: lines no wider than the width where they can be.
    // A space or tab reached while the line still fits marks a break point;
    // a line feed or carriage return ends the line. A line grown wider ends
    // at its last break point, the blank dropped, or without one after the
    // item that made it too wide. Each line keeps the colours its items
    // have in the whole text, so a colour carries over a break. At most
    // maxLines, the first ones.
    std::vector<Line> wrap(const Line& line, const Style& style, float width,
                           std::size_t maxLines) const;

    // The line height the baseline uses: the unit times the font's tallest
    // glyph, rounded down.
    float lineHeight(const Style& style) const;
    // The baseline of text whose area starts at top.
    float baselineBelow(float top, const Style& style) const { return top + lineHeight(style); }
    // The distance between wrapped lines: 1.25 line heights, fractions kept.
    float lineStep(const Style& style) const { return 1.25f * lineHeight(style); }

    // Draws from the pen at x; returns where the pen ends.
    float draw(const Line& line, const Style& style, float x, float baseline);

private:
    struct FaceFacts {
        float reach;    // furthest left of the pen a glyph starts; NaN if the pen moves back
        float tallest;  // the largest glyph height, in glyph units
        float shortest; // the smallest advance, in glyph units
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
