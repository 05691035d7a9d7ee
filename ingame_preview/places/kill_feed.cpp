// The kill feed: the name as killer, as the victim of a quad kill, and in a
// team game, each line right-aligned to x 633 and cut once it passes 280
// pixels, keeping its start.

#include "places_p.h"

#include "game_text/drawn_items.h"

#include <array>

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.25f;
constexpr float kRight = 633;
constexpr float kClipLeft = 351;
constexpr float kLongest = 280;
constexpr float kLineStep = 15;

} // namespace

void drawKillFeed(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    const QByteArray weapon = "^iw06";
    const QByteArray other = "Grunt";
    // The bytes after the killer complete a code its name cut short; a team
    // game removes each name's codes and puts the team's colour in front.
    const std::array<QByteArray, 3> lines{
        name + " ^r" + weapon + " " + other,
        other + " ^r^iqad" + weapon + " " + name,
        "^c683" + game_text::withoutCodes(name) + " ^r" + weapon + " ^c950" + other,
    };
    canvas.setClip(kClipLeft, 0, kRight - kClipLeft, float(context.height));
    float top = 3;
    for (const QByteArray& bytes : lines) {
        const Line line = writer.cutAt(writer.items(bytes, style.colour), style, kLongest);
        writer.draw(line, style, kRight - writer.width(line, style),
                    writer.baselineBelow(top, style));
        top += kLineStep;
    }
    canvas.clearClip();
}

} // namespace hueloom::ingame_preview::places
