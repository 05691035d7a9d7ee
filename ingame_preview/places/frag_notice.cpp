// The frag notice in the middle of the screen: "You fragged " and the name,
// centred in its box and wrapped; a line whose baseline falls below the
// box is not drawn, so a long name can leave "You fragged" alone.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.36f;
constexpr Box kBox{100, 81, 440, 30};

} // namespace

void drawWrappedCentred(const Context& context, const Line& text, const Style& style,
                        const Box& box) {
    Writer& writer = context.writer;
    const float first = writer.baselineBelow(box.textTop(), style);
    const float step = writer.lineStep(style);
    // The first line, and each whose baseline is within the box.
    std::size_t fit = 1;
    while (step > 0 && first + float(fit) * step <= box.bottom())
        ++fit;
    box.clip(context.canvas);
    float baseline = first;
    for (const Line& line : writer.wrap(text, style, box.textWidth(), fit)) {
        // Half a pixel stays: the game does not round the centred x.
        writer.draw(line, style, box.textLeft() + (box.textWidth() - writer.width(line, style)) / 2,
                    baseline);
        baseline += step;
    }
    context.canvas.clearClip();
}

void drawFragNotice(const Context& context, const QByteArray& name) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    drawWrappedCentred(context, context.writer.items("You fragged " + name, style.colour), style,
                       kBox);
}

} // namespace hueloom::ingame_preview::places
