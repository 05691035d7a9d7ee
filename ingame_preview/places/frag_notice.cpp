// The frag notice in the middle of the screen: "You fragged" and the name,
// centred in its box, on a second line when it does not fit.

#include "places_p.h"

#include <cmath>

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.36f;
constexpr float kLeft = 102;
constexpr float kWidth = 438;
constexpr int kMaxLines = 2;

} // namespace

void drawCentred(const Context& context, const std::vector<Line>& lines, const Style& style,
                 float left, float width, float top) {
    Writer& writer = context.writer;
    context.canvas.setClip(left, 0, width, float(context.height));
    for (const Line& line : lines) {
        writer.draw(line, style, left + std::floor((width - writer.width(line, style)) / 2),
                    writer.baselineBelow(top, style));
        top += writer.lineStep(style);
    }
    context.canvas.clearClip();
}

void drawFragNotice(const Context& context, const QByteArray& name) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    drawCentred(context,
                context.writer.wrap("You fragged " + name, style, kWidth, kMaxLines,
                                    Writer::Carry::LastColour),
                style, kLeft, kWidth, 4);
}

} // namespace hueloom::ingame_preview::places
