// The kill feed: the name as killer, as the victim of a quad kill, and in a
// team game, each line in a row of its own, right-aligned to x 633. A line
// that passes 280 pixels is drawn up to the glyph or icon that passed, and
// right-aligned by that wider width, so its start slides under the frame's
// clip at 351.

#include "places_p.h"

#include "game_text/drawn_items.h"

#include <array>

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.25f;
// The frame every row is clipped to.
constexpr float kFrameLeft = 351;
constexpr float kFrameTop = 5;
constexpr float kFrameWidth = 284;
constexpr float kFrameHeight = 70;
// The rows, filled from the top.
constexpr float kRowLeft = 351;
constexpr float kRowWidth = 282;
constexpr float kRowHeight = 18;
constexpr std::array<float, 3> kRowTops{8, 23, 38};

} // namespace

void drawKillFeed(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    const QByteArray weapon = "^iw06";
    const QByteArray other = "Grunt";
    // The bytes after the killer complete a code its name cut short; a team
    // game removes each name's codes and puts the team's colour in front.
    const std::array<QByteArray, kRowTops.size()> lines{
        name + " ^r" + weapon + " " + other,
        other + " ^r^iqad" + weapon + " " + name,
        "^c683" + game_text::withoutCodes(name) + " ^r" + weapon + " ^c950" + other,
    };
    canvas.setClip(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Box row{kRowLeft, kRowTops[i], kRowWidth, kRowHeight};
        const Line line =
            writer.oneLine(writer.items(lines[i], style.colour), style, row.textWidth());
        const float right = row.textLeft() + row.textWidth();
        writer.draw(line, style, right - writer.width(line, style),
                    writer.baselineBelow(row.textTop(), style));
    }
    canvas.clearClip();
}

} // namespace hueloom::ingame_preview::places
