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

namespace hueloom::ingame_preview {

enum class Place { Scoreboard, Chat, KillFeed, FragNotice, Crosshair, Browser, NameBox, Console };

inline constexpr std::array kAllPlaces{Place::Scoreboard, Place::Chat,      Place::KillFeed,
                                       Place::FragNotice, Place::Crosshair, Place::Browser,
                                       Place::NameBox,    Place::Console};

// "scoreboard", "chat", "killfeed", "frag", "crosshair", "browser",
// "namebox", "console".
QString placeKey(Place place);
std::optional<Place> placeFromKey(const QString& key);
// Every place's key, for the player: "scoreboard, chat, …, namebox, console".
QString placeKeyList();
// "Scoreboard", "Chat", ... for the player.
QString placeTitle(Place place);

// The game's canvas is this wide; each place is a strip of it.
inline constexpr int kCanvasWidth = 640;
// The strip's height on the canvas.
int placeHeight(Place place);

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

} // namespace hueloom::ingame_preview
