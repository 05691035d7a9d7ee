#pragma once

// Each place's layout, in a file of its own: what the place draws around
// the name, where, in which font, scale, colour and shadow.

#include "../canvas_p.h"
#include "../place_fonts.h"
#include "../text_writer_p.h"

#include "game_text/other_players.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace hueloom::game_text {
class EncodedName;
}

namespace hueloom::ingame_preview::places {

// What a place draws with, and the strip of the game's canvas it draws in:
// from y = top, height pixels. Places draw in the canvas's coordinates.
struct Context {
    Writer& writer;
    Canvas& canvas;
    const PlaceFonts& fonts;
    float top;  // canvas pixels
    int height; // canvas pixels

    // Clips to the columns [left, left + width) of the whole strip.
    void clipColumns(float left, float width) const {
        canvas.setClip(left, top, width, float(height));
    }
};

// A box of the game's menus: its text area starts 2 px right of and below
// its top-left corner and keeps its right and bottom edges.
struct Box {
    float left;
    float top;
    float width;
    float height;

    float textLeft() const { return left + kTextInset; }
    float textTop() const { return top + kTextInset; }
    float textWidth() const { return width - kTextInset; }
    float bottom() const { return top + height; }
    void clip(Canvas& canvas) const { canvas.setClip(left, top, width, height); }

    static constexpr float kTextInset = 2;
};

// Text wrapped in a box to the text area's width, each line from the text
// area's left edge or centred by its measured width (a half pixel kept),
// the first line's baseline its line height below the text area's top and
// each next one 1.25 line heights lower; a line whose baseline would fall
// below the box is not drawn, nor any after it, but the first always is.
// Clipped to the box.
enum class Align { Left, Centre };
void drawWrapped(const Context& context, const Line& text, const Style& style, const Box& box,
                 Align align);

inline const QString kLowpixel = QStringLiteral("lowpixel");
inline const QString kProfont = QStringLiteral("profont");

// The places' text colours (red, green, blue, alpha).
inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kChatYellow{1, 1, 0.552f, 1};
// The name of a player the place shows besides the one previewed.
inline const QByteArray kOtherPlayer = QByteArrayLiteral("Grunt");

inline constexpr QRgb kRowColour = 0xff1c2430;
inline constexpr int kCanvasWidth = 640;

// The scoreboard's layouts, by the kind of game.
enum class ScoreboardLayout { Deathmatch, CaptureTheFlag, Spectators, Tourney, TourneySpectators };

// The name boxes: the player settings' in the main menu, and the in-game
// multiplayer menu's.
enum class NameBoxMenu { Main, InGame };

// Each place draws the name as its viewers get it: the player's own bytes
// for the main menu's name box and the console, what the other players
// receive (the server's copy) for the others, the in-game menu's name box
// too; chat the line the server passes on.
void drawScoreboard(const Context& context, const QByteArray& name, ScoreboardLayout layout);
void drawHudScore(const Context& context, const QByteArray& name);
void drawChat(const Context& context, const game_text::EncodedName& name, game_text::ChatWay way);
void drawKillFeed(const Context& context, const QByteArray& name);
void drawFragNotice(const Context& context, const QByteArray& name);
void drawFraggedBy(const Context& context, const QByteArray& name);
void drawFollowing(const Context& context, const QByteArray& name);
void drawCrosshair(const Context& context, const QByteArray& name);
void drawBrowser(const Context& context, const QByteArray& name);
void drawNameBox(const Context& context, const QByteArray& name, NameBoxMenu menu);
void drawConsole(const Context& context, const game_text::EncodedName& name);

} // namespace hueloom::ingame_preview::places
