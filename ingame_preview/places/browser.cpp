// The server browser: its rows list servers, so the name shows in the
// player list of a server's tooltip, 31 bytes of it in an 80-pixel column.

#include "places_p.h"

#include <array>
#include <utility>

namespace hueloom::ingame_preview::places {

namespace {

constexpr Rgba kTooltipWhite{1, 1, 1, 0.8f};
constexpr float kScale = 0.18f;
constexpr QRgb kTooltipColour = 0xff2a2f38;
constexpr int kKeptBytes = 31;
constexpr float kLeft = 40;
constexpr float kTop = 4;
constexpr float kRowHeight = 12;
constexpr float kNameColumn = 80;

} // namespace

void drawBrowser(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kProfont, kScale), kScale, kTooltipWhite, false};
    canvas.fill(kLeft, kTop, 140, 2 * kRowHeight + 4, kTooltipColour);
    const std::array<std::pair<QByteArray, QByteArray>, 2> rows{
        {{name.left(kKeptBytes), "12"}, {"Grunt", "7"}}};
    float top = kTop + 2;
    for (const auto& [player, score] : rows) {
        const float baseline = writer.baselineBelow(top, style);
        canvas.setClip(kLeft + 4, 0, kNameColumn, float(context.height));
        writer.draw(writer.items(player, style.colour), style, kLeft + 4, baseline);
        canvas.clearClip();
        writer.draw(writer.items(score, style.colour), style, kLeft + 8 + kNameColumn, baseline);
        top += kRowHeight;
    }
}

} // namespace hueloom::ingame_preview::places
