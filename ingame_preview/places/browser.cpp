// The server browser: a server's row, and the player list in its tooltip.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {
constexpr Rgba kBrowserWhite{1, 1, 1, 0.68f};
constexpr Rgba kTooltipWhite{1, 1, 1, 0.8f};
constexpr float kBrowserScale = 0.22f;
constexpr float kTooltipScale = 0.18f;
constexpr QRgb kTooltipColour = 0xff2a2f38;
} // namespace

void drawBrowser(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style row{&context.fonts.face(kLowpixel, kBrowserScale), kBrowserScale, kBrowserWhite,
                    false};
    canvas.fill(8, 3, 624, 15, kRowColour);
    canvas.setClip(24, 0, 200, 20);
    writer.draw(writer.items(name, row.colour), row, 24, writer.baselineBelow(3, row));
    canvas.clearClip();
    writer.draw(writer.items("Dm_Phrantic  12/16", row.colour), row, 240,
                writer.baselineBelow(3, row));
    // The player list in the row's tooltip.
    const Style tooltip{&context.fonts.face(kProfont, kTooltipScale), kTooltipScale, kTooltipWhite,
                        false};
    canvas.fill(40, 21, 400, 16, kTooltipColour);
    canvas.setClip(40, 21, 400, 16);
    writer.draw(writer.items(name, tooltip.colour), tooltip, 44, writer.baselineBelow(23, tooltip));
    canvas.clearClip();
}

} // namespace hueloom::ingame_preview::places
