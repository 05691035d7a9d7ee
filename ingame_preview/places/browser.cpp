// The server browser: its rows list servers, so the name shows in the
// player list of a server's tooltip: names only, 31 bytes of each, one line
// each in a text column 78 pixels wide. The tooltip follows the mouse; here
// it stands near the canvas's left edge.

#include "places_p.h"

#include <array>

namespace hueloom::ingame_preview::places {

namespace {

constexpr Rgba kTooltipWhite{1, 1, 1, 0.8f};
constexpr float kScale = 0.18f;
constexpr QRgb kTooltipColour = 0xff2a2f38;
constexpr int kKeptBytes = 31;
constexpr float kTooltipLeft = 40;
constexpr float kListLeft = kTooltipLeft + 7;
constexpr float kTop = 4;
constexpr float kRowHeight = 12;
constexpr float kListWidth = 80;

} // namespace

void drawBrowser(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kProfont, kScale), kScale, kTooltipWhite, false};
    const std::array<QByteArray, 2> players{name.left(kKeptBytes), "Grunt"};
    // The list's box runs on below the strip.
    const Box list{kListLeft, context.top + kTop, kListWidth, float(context.height) - kTop};
    canvas.fill(kTooltipLeft, context.top, list.width + 14, float(context.height), kTooltipColour);
    list.clip(canvas);
    float top = list.textTop();
    for (const QByteArray& player : players) {
        writer.draw(writer.oneLine(writer.items(player, style.colour), style, list.textWidth()),
                    style, list.textLeft(), writer.baselineBelow(top, style));
        top += kRowHeight;
    }
    canvas.clearClip();
}

} // namespace hueloom::ingame_preview::places
