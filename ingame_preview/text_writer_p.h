#pragma once

// One line of the game's text drawn by the game's rules: where each glyph
// and icon lands, how far the pen moves, the shadow, and the width a place
// centres or right-aligns by.

#include "canvas_p.h"
#include "place_text_p.h"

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

class Writer {
public:
    Writer(Canvas& canvas, const PlaceFonts& fonts);

    std::vector<TextItem> items(QByteArrayView bytes, Rgba colour) const;

    // An icon is as tall as the font's W, its top level with W's top.
    float iconHeight(const Style& style) const;
    float iconWidth(const QString& code, const Style& style) const;
    // How far the pen moves past the item.
    float advance(const TextItem& item, const Style& style) const;
    float width(const std::vector<TextItem>& items, const Style& style) const;

    // Draws from the pen at x; returns where the pen ends.
    float draw(const std::vector<TextItem>& items, const Style& style, float x, float baseline);

    float baselineBelow(float top, const Style& style) const;

private:
    float drawPass(const std::vector<TextItem>& items, const Style& style, float x, float baseline,
                   bool shadow);
    static float leftReach(const game_fonts::FontFace& face);

    Canvas& m_canvas;
    const PlaceFonts& m_fonts;
    QHash<const game_fonts::FontFace*, float> m_reach;
};

} // namespace hueloom::ingame_preview
