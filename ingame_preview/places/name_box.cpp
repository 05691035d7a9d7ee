// The name box of the game's player settings, 190 × 18. It holds 23 bytes,
// but a longer name set elsewhere is shown whole, scrolled to the caret at
// its end.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr Rgba kNameBoxOrange{1, 0.745f, 0.137f, 0.8f};
constexpr float kScale = 0.24f;
constexpr float kLeft = 225;
constexpr float kTop = 3;
constexpr float kWidth = 190;
constexpr float kHeight = 18;
constexpr float kInset = 2;

} // namespace

void drawNameBox(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kNameBoxOrange, false};
    canvas.fill(kLeft - 1, kTop - 1, kWidth + 2, kHeight + 2, 0xff3a3f48);
    // The box is the place: the row shows all of it.
    canvas.markInk(kLeft - 1, kWidth + 2);
    canvas.fill(kLeft, kTop, kWidth, kHeight, 0xff0b0e12);
    canvas.setClip(kLeft, kTop, kWidth, kHeight);
    const Line line = writer.items(name, style.colour);
    const float room = kWidth - 2 * kInset;
    const float pen = writer.penWidth(line, style);
    const float x = kLeft + kInset + (pen > room ? room - pen : 0);
    writer.draw(line, style, x, writer.baselineBelow(kTop + 1, style));
    canvas.clearClip();
}

} // namespace hueloom::ingame_preview::places
