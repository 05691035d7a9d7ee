// The name boxes: the game's player settings' in the main menu, 190 × 18,
// with the name as the player has it, and the in-game multiplayer menu's,
// 135 × 18, filled from the server's copy of it. Each holds 23 bytes, but
// a longer name set elsewhere is shown scrolled as the box scrolls when the
// menu opens: by how far the name's measure passes the text area, plus the
// widest glyph, which can push a long name's end out of view.

#include "places_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hueloom::ingame_preview::places {

namespace {

constexpr Rgba kNameBoxOrange{1, 0.745f, 0.137f, 0.8f};
constexpr float kScale = 0.24f;
constexpr Box kMainBox{210, 171, 190, 18};
constexpr Box kInGameBox{334, 62, 135, 18};
constexpr QRgb kFrameColour = 0xff3a3f48;
constexpr QRgb kBoxColour = 0xff0b0e12;

// How far the box scrolls the text left: the name's measure (each glyph's
// advance rounded up, times the unit, rounded down on its own; codes and
// icons add nothing) less the text area's width, plus the font's largest
// advance times the unit, rounded down; never less than 0.
float scrollOf(const Line& line, const Style& style, const Box& box) {
    const game_fonts::FontFace& face = *style.face;
    const float unit = face.unit(style.scale);
    float measure = 0;
    for (const DrawnItem& item : line) {
        if (item.kind == DrawnItem::Kind::Glyph)
            measure += std::floor(std::ceil(face.metrics.glyphs[item.byte].advance - 1e-4f) * unit +
                                  1e-4f);
    }
    float largest = 0;
    for (const game_fonts::Glyph& glyph : face.metrics.glyphs)
        largest = std::max(largest, glyph.advance);
    return std::max(0.0f, measure - box.textWidth() + std::floor(largest * unit + 1e-4f));
}

} // namespace

void drawNameBox(const Context& context, const QByteArray& name, NameBoxMenu menu) {
    const Box& box = menu == NameBoxMenu::Main ? kMainBox : kInGameBox;
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kNameBoxOrange, false};
    canvas.fill(box.left - 1, box.top - 1, box.width + 2, box.height + 2, kFrameColour);
    // The box is the place: the row shows all of it.
    canvas.markInk(box.left - 1, box.width + 2);
    canvas.fill(box.left, box.top, box.width, box.height, kBoxColour);
    box.clip(canvas);
    // One line, up to a line break; the box shows its part of it.
    const Line line = writer.oneLine(writer.items(name, style.colour), style,
                                     std::numeric_limits<float>::infinity());
    writer.draw(line, style, box.textLeft() - scrollOf(line, style, box),
                writer.baselineBelow(box.textTop(), style));
    canvas.clearClip();
}

} // namespace hueloom::ingame_preview::places
