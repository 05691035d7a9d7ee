// The HUD's score panel, always on screen in free-for-all and tourney
// games: the leader's name in the upper box and the player's own (or the
// runner-up's) in the lower, each wrapped in its box from the left. A
// second line falls below the box, so a long name shows up to its last
// blank that fits, or is cut at the box's edge. The name shows as the
// leader, another player below it.

#include "places_p.h"

#include <array>

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.22f;
constexpr Box kLeader{23, 39, 112, 16};
constexpr Box kSecond{23, 68, 112, 16};

} // namespace

void drawHudScore(const Context& context, const QByteArray& name) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kWhite, true};
    const std::array<std::pair<Box, QByteArrayView>, 2> boxes{
        {{kLeader, name}, {kSecond, kOtherPlayer}}};
    for (const auto& [box, shown] : boxes)
        drawWrapped(context, context.writer.items(shown, style.colour), style, box, Align::Left);
}

} // namespace hueloom::ingame_preview::places
