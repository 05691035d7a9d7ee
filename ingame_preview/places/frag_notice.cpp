// The frag notices in the middle of the screen: the killer's ("You fragged"
// and the victim's name) and the victim's ("You were fragged by" and the
// killer's), centred in their box and wrapped; a line whose baseline falls
// below the box is not drawn, so a long name can leave the words alone.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.36f;
constexpr Box kBox{100, 81, 440, 30};

void drawNotice(const Context& context, const QByteArray& text) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    drawWrapped(context, context.writer.items(text, style.colour), style, kBox, Align::Centre);
}

} // namespace

void drawWrapped(const Context& context, const Line& text, const Style& style, const Box& box,
                 Align align) {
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
        const float x = align == Align::Centre
                            ? box.textLeft() + (box.textWidth() - writer.width(line, style)) / 2
                            : box.textLeft();
        writer.draw(line, style, x, baseline);
        baseline += step;
    }
    context.canvas.clearClip();
}

void drawFragNotice(const Context& context, const QByteArray& name) {
    drawNotice(context, "You fragged " + name);
}

// The wording is the English game's as far as it is known.
void drawFraggedBy(const Context& context, const QByteArray& name) {
    drawNotice(context, "You were fragged by " + name);
}

} // namespace hueloom::ingame_preview::places
