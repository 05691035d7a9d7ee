// The frag notice in the middle of the screen.

#include "places_p.h"

#include <cmath>

namespace hueloom::ingame_preview::places {

namespace {
constexpr float kScale = 0.36f;
constexpr int kCanvasWidth = 640;
} // namespace

void drawFragNotice(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    const std::vector<TextItem> items = writer.items("You fragged " + name, style.colour);
    writer.draw(items, style, std::floor((kCanvasWidth - writer.width(items, style)) / 2),
                writer.baselineBelow(4, style));
}

} // namespace hueloom::ingame_preview::places
