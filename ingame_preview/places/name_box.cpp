// The name box of the game's player settings.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {
constexpr Rgba kNameBoxOrange{1, 0.745f, 0.137f, 0.8f};
constexpr float kScale = 0.24f;
constexpr int kNameBoxCharacters = 23;
} // namespace

void drawNameBox(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kNameBoxOrange, false};
    canvas.fill(199, 3, 242, 18, 0xff3a3f48);
    // The box is the place: the row shows all of it.
    canvas.markInk(199, 242);
    canvas.fill(200, 4, 240, 16, 0xff0b0e12);
    canvas.setClip(200, 4, 240, 16);
    // The box takes 23 characters; the rest never reaches it.
    writer.draw(writer.items(name.left(kNameBoxCharacters), style.colour), style, 204,
                writer.baselineBelow(5, style));
    canvas.clearClip();
}

} // namespace hueloom::ingame_preview::places
