// The name of the player under the crosshair: the name, a line feed and
// the clan, centred in its box and wrapped, the name's last colour running
// on into the clan. Two lines fit: a name that wraps hides the clan.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr Rgba kFadedWhite{1, 1, 1, 0.8f};
constexpr float kScale = 0.22f;
constexpr Box kBox{207, 260, 215, 38};
const QByteArray kClan = "Vx";

} // namespace

void drawCrosshair(const Context& context, const QByteArray& name) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kFadedWhite, true};
    drawWrapped(context, context.writer.items(name + '\n' + kClan, style.colour), style, kBox,
                Align::Centre);
}

} // namespace hueloom::ingame_preview::places
