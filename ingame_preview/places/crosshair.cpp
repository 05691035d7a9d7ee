// The name of the player under the crosshair: the name, a line break and
// the clan, centred in its box and wrapped.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr Rgba kFadedWhite{1, 1, 1, 0.8f};
constexpr float kScale = 0.22f;
constexpr float kLeft = 207;
constexpr float kWidth = 215;
constexpr int kMaxLines = 3;
const QByteArray kClan = "Vx";

} // namespace

void drawCrosshair(const Context& context, const QByteArray& name) {
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kFadedWhite, true};
    std::vector<Line> lines =
        context.writer.wrap(name, style, kWidth, kMaxLines, Writer::Carry::LastColour);
    for (Line& clan : context.writer.wrap(kClan, style, kWidth, 1, Writer::Carry::LastColour))
        lines.push_back(std::move(clan));
    drawCentred(context, lines, style, kLeft, kWidth, 4);
}

} // namespace hueloom::ingame_preview::places
