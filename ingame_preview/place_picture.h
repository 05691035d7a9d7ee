#pragma once

// The name in each place the game shows it, drawn as the game draws it: in
// the place's font, text scale, colour, alignment and shadow, on the game's
// 640 × 480 canvas (one strip of it per place) at a whole-number scale.
// Pure drawing on a QImage: the preview's rows and the command line's
// --render share it.

#include "place_fonts.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace hueloom::ingame_preview {

// The scoreboard has a layout for each kind of game, each with its own name
// column: deathmatch and team deathmatch (Scoreboard), the capture-the-flag
// types, the spectator list, and the tourney's players and spectators. The
// frag notice has the killer's and the victim's, and the name box is in the
// main menu's player settings and in the in-game multiplayer menu.
enum class Place {
    Scoreboard,
    CtfScoreboard,
    SpectatorList,
    TourneyList,
    TourneySpectators,
    HudScore,
    Chat,
    TeamChat,
    KillFeed,
    FragNotice,
    FraggedBy,
    Following,
    Crosshair,
    Browser,
    NameBox,
    InGameNameBox,
    Console,
};

inline constexpr std::array kAllPlaces{Place::Scoreboard,
                                       Place::CtfScoreboard,
                                       Place::SpectatorList,
                                       Place::TourneyList,
                                       Place::TourneySpectators,
                                       Place::HudScore,
                                       Place::Chat,
                                       Place::TeamChat,
                                       Place::KillFeed,
                                       Place::FragNotice,
                                       Place::FraggedBy,
                                       Place::Following,
                                       Place::Crosshair,
                                       Place::Browser,
                                       Place::NameBox,
                                       Place::InGameNameBox,
                                       Place::Console};

// "scoreboard", "scoreboard-ctf", "scoreboard-spectators",
// "scoreboard-tourney", "scoreboard-tourney-spectators", "hud", "chat",
// "teamchat", "killfeed", "frag", "fraggedby", "following", "crosshair",
// "browser", "namebox", "mpnamebox", "console".
QString placeKey(Place place);
std::optional<Place> placeFromKey(const QString& key);
// Every place's key, for the player: "scoreboard, scoreboard-ctf, …, console".
QString placeKeyList();
// "Scoreboard", "CTF scoreboard", "HUD score panel", "Chat", ... for the
// player.
QString placeTitle(Place place);

// The game's canvas is this wide; each place is a strip of it.
inline constexpr int kCanvasWidth = 640;
// The strip's height on the canvas.
int placeHeight(Place place);
// Where the strip starts on the game's canvas: the y its top row shows.
int placeTop(Place place);

// The places drawn one under the other, each a strip of the canvas, at a
// scale of 1 or more, for the name in the game's bytes or as the player's
// text.
QImage renderPlaces(const QByteArray& bytes, std::span<const Place> places, int scale,
                    const PlaceFonts& fonts);
QImage renderPlaces(const QString& name, std::span<const Place> places, int scale,
                    const PlaceFonts& fonts);

// The size of what renderPlaces draws.
QSize placesSize(std::span<const Place> places, int scale);

// The part of a place's strip where it draws its text, as the preview's row
// shows it: a right-aligned kill feed or a centred frag notice is in view
// without scrolling to it. The text's columns (glyphs, icons and their
// shadows, and the name box's box), a margin either side, at least
// kNarrowestArea wide, within the canvas.
inline constexpr int kAreaMargin = 8;      // canvas pixels
inline constexpr int kNarrowestArea = 120; // canvas pixels
struct PlaceArea {
    QImage image; // the strip's part, at the scale
    int left = 0; // its columns on the canvas: [left, right)
    int right = 0;
};
PlaceArea renderPlaceArea(const QByteArray& bytes, Place place, int scale, const PlaceFonts& fonts);
PlaceArea renderPlaceArea(const QString& name, Place place, int scale, const PlaceFonts& fonts);
// The areas of several places, the name read once for all of them.
std::vector<PlaceArea> renderPlaceAreas(const QByteArray& bytes, std::span<const Place> places,
                                        int scale, const PlaceFonts& fonts);

} // namespace hueloom::ingame_preview
