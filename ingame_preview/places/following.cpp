// A spectator following a player (not in tourneys): "following" and the
// name across the screen, centred with letters a unit closer together
// than the font sets them, and wrapped; a second line falls below the box.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.38f;
constexpr Rgba kFollowingYellow{1, 1, 0.549f, 1};
constexpr float kLetterSpacing = -1;
constexpr Box kBox{0, 123, 640, 40};

} // namespace

void drawFollowing(const Context& context, const QByteArray& name) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kFollowingYellow, true,
                      kLetterSpacing};
    drawWrapped(context, context.writer.items("following " + name, style.colour), style, kBox,
                Align::Centre);
}

} // namespace hueloom::ingame_preview::places
