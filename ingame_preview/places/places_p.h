#pragma once

// Each place's layout, in a file of its own: what the place draws around
// the name, where, in which font, scale, colour and shadow.

#include "../canvas_p.h"
#include "../place_fonts.h"
#include "../text_writer_p.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace hueloom::ingame_preview::places {

// What a place draws with, and the strip's height for the checks.
struct Context {
    Writer& writer;
    Canvas& canvas;
    const PlaceFonts& fonts;
    int height; // canvas pixels
};

inline const QString kLowpixel = QStringLiteral("lowpixel");
inline const QString kProfont = QStringLiteral("profont");

// The places' text colours (red, green, blue, alpha).
inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kChatYellow{1, 1, 0.552f, 1};

inline constexpr QRgb kRowColour = 0xff1c2430;
inline constexpr int kCanvasWidth = 640;

// Lines drawn one under the other from the top, each centred in the box
// [left, left + width) by the place's width rule, each clipped to the box.
void drawCentred(const Context& context, const std::vector<Line>& lines, const Style& style,
                 float left, float width, float top);

void drawScoreboard(const Context& context, const QByteArray& name);
void drawChat(const Context& context, const QByteArray& name);
void drawKillFeed(const Context& context, const QByteArray& name);
void drawFragNotice(const Context& context, const QByteArray& name);
void drawCrosshair(const Context& context, const QByteArray& name);
void drawBrowser(const Context& context, const QByteArray& name);
void drawNameBox(const Context& context, const QByteArray& name);
void drawConsole(const Context& context, const QByteArray& name);

} // namespace hueloom::ingame_preview::places
