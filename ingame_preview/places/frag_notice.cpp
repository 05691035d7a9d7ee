// The frag notice in the middle of the screen: "You fragged " and the name,
// centred in its box and wrapped; a line whose baseline falls below the
// box is not drawn, so a long name can leave "You fragged" alone.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.36f;
constexpr Box kBox{100, 81, 440, 30};

} // namespace

void drawCentredLines(const Context& context, const std::vector<Line>& lines, const Style& style,
                      const Box& box) {
    Writer& writer = context.writer;
    box.clip(context.canvas);
    float baseline = writer.baselineBelow(box.textTop(), style);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && baseline > box.bottom())
            break;
        const Line& line = lines[i];
        // Half a pixel stays: the game does not round the centred x.
        writer.draw(line, style, box.textLeft() + (box.textWidth() - writer.width(line, style)) / 2,
                    baseline);
        baseline += writer.lineStep(style);
    }
    context.canvas.clearClip();
}

void drawFragNotice(const Context& context, const QByteArray& name) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    drawCentredLines(context,
                     context.writer.wrap(context.writer.items("You fragged " + name, style.colour),
                                         style, kBox.textWidth()),
                     style, kBox);
}

} // namespace hueloom::ingame_preview::places
