// The kill feed: the name as killer and as victim, and in a team game.

#include "places_p.h"

#include <array>

namespace hueloom::ingame_preview::places {

namespace {
constexpr float kScale = 0.25f;
} // namespace

void drawKillFeed(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    const QByteArray weapon = " ^iw06 ";
    const QByteArray other = "Grunt";
    // As killer and as victim, the bytes after the name completing a code
    // it cut short; then a team game's, codes removed and the team's colour
    // in front of each name.
    const std::array<QByteArray, 3> lines{
        name + weapon + "^0" + other,
        other + weapon + "^0" + name,
        "^4" + withoutCodes(name) + weapon + "^1" + other,
    };
    float top = 3;
    for (const QByteArray& line : lines) {
        const std::vector<TextItem> items = writer.items(line, style.colour);
        writer.draw(items, style, 632 - writer.width(items, style),
                    writer.baselineBelow(top, style));
        top += 15;
    }
}

} // namespace hueloom::ingame_preview::places
