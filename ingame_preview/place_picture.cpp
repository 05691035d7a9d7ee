#include "place_picture.h"

#include "canvas_p.h"
#include "game_text/encoded_name.h"
#include "game_text/other_players.h"
#include "game_text/windows_1252.h"
#include "places/places_p.h"
#include "text_writer_p.h"

#include <QStringList>

#include <algorithm>

namespace hueloom::ingame_preview {

namespace {

struct PlaceInfo {
    Place place;
    const char16_t* key;
    const char16_t* title;
    int top;    // on the game's canvas
    int height; // canvas pixels
};

// Each strip shows the rows of the canvas where its place draws; the
// scoreboard's rows, the browser's tooltip (which follows the mouse) and
// the console are drawn at the strip's top.
constexpr std::array<PlaceInfo, kAllPlaces.size()> kPlaceInfo{{
    {Place::Scoreboard, u"scoreboard", u"Scoreboard", 0, 23},
    {Place::CtfScoreboard, u"scoreboard-ctf", u"CTF scoreboard", 0, 23},
    {Place::SpectatorList, u"scoreboard-spectators", u"Spectator list", 0, 23},
    {Place::TourneyList, u"scoreboard-tourney", u"Tourney list", 0, 23},
    {Place::TourneySpectators, u"scoreboard-tourney-spectators", u"Tourney spectators", 0, 23},
    {Place::HudScore, u"hud", u"HUD score panel", 36, 50},
    {Place::Chat, u"chat", u"Chat", 300, 68},
    {Place::TeamChat, u"teamchat", u"Team chat", 300, 68},
    {Place::KillFeed, u"killfeed", u"Kill feed", 4, 56},
    {Place::FragNotice, u"frag", u"Frag notice", 78, 36},
    {Place::FraggedBy, u"fraggedby", u"Fragged by", 78, 36},
    {Place::Following, u"following", u"Following", 120, 46},
    {Place::Crosshair, u"crosshair", u"Crosshair name", 258, 44},
    {Place::Browser, u"browser", u"Server browser", 0, 36},
    {Place::NameBox, u"namebox", u"Name box", 168, 24},
    {Place::InGameNameBox, u"mpnamebox", u"In-game name box", 59, 24},
    {Place::Console, u"console", u"Console", 0, 54},
}};

const PlaceInfo& infoOf(Place place) {
    return kPlaceInfo[std::size_t(place)];
}

constexpr QRgb kStripColour = 0xff101418;

// The name as each place's viewers have it.
struct NameAsSeen {
    explicit NameAsSeen(const QByteArray& bytes)
        : own(game_text::EncodedName::fromBytes(bytes))
        , received(game_text::nameOthersReceive(own)) {}

    game_text::EncodedName own; // the player's, as typed
    QByteArray received;        // what the other players receive: the server's copy
};

void drawPlace(Place place, Writer& writer, Canvas& canvas, const NameAsSeen& name,
               const PlaceFonts& fonts) {
    const PlaceInfo& info = infoOf(place);
    const places::Context context{writer, canvas, fonts, float(info.top), info.height};
    using places::ScoreboardLayout;
    switch (place) {
    case Place::Scoreboard:
        places::drawScoreboard(context, name.received, ScoreboardLayout::Deathmatch);
        break;
    case Place::CtfScoreboard:
        places::drawScoreboard(context, name.received, ScoreboardLayout::CaptureTheFlag);
        break;
    case Place::SpectatorList:
        places::drawScoreboard(context, name.received, ScoreboardLayout::Spectators);
        break;
    case Place::TourneyList:
        places::drawScoreboard(context, name.received, ScoreboardLayout::Tourney);
        break;
    case Place::TourneySpectators:
        places::drawScoreboard(context, name.received, ScoreboardLayout::TourneySpectators);
        break;
    case Place::HudScore:
        places::drawHudScore(context, name.received);
        break;
    case Place::Chat:
        places::drawChat(context, name.own, game_text::ChatWay::Open);
        break;
    case Place::TeamChat:
        places::drawChat(context, name.own, game_text::ChatWay::TeamMarine);
        break;
    case Place::KillFeed:
        places::drawKillFeed(context, name.received);
        break;
    case Place::FragNotice:
        places::drawFragNotice(context, name.received);
        break;
    case Place::FraggedBy:
        places::drawFraggedBy(context, name.received);
        break;
    case Place::Following:
        places::drawFollowing(context, name.received);
        break;
    case Place::Crosshair:
        places::drawCrosshair(context, name.received);
        break;
    case Place::Browser:
        places::drawBrowser(context, name.received);
        break;
    case Place::NameBox:
        places::drawNameBox(context, name.own.bytes(), places::NameBoxMenu::Main);
        break;
    case Place::InGameNameBox:
        // Filled from the server's copy, which closing the menu writes back.
        places::drawNameBox(context, name.received, places::NameBoxMenu::InGame);
        break;
    case Place::Console:
        places::drawConsole(context, name.own);
        break;
    }
}

} // namespace

QString placeKey(Place place) {
    return QString::fromUtf16(infoOf(place).key);
}

std::optional<Place> placeFromKey(const QString& key) {
    for (const PlaceInfo& info : kPlaceInfo) {
        if (key == QString::fromUtf16(info.key))
            return info.place;
    }
    return std::nullopt;
}

QString placeKeyList() {
    QStringList keys;
    for (const PlaceInfo& info : kPlaceInfo)
        keys.append(QString::fromUtf16(info.key));
    return keys.join(QStringLiteral(", "));
}

QString placeTitle(Place place) {
    return QString::fromUtf16(infoOf(place).title);
}

int placeHeight(Place place) {
    return infoOf(place).height;
}

int placeTop(Place place) {
    return infoOf(place).top;
}

QSize placesSize(std::span<const Place> places, int scale) {
    int height = 0;
    for (const Place place : places)
        height += placeHeight(place);
    return {kCanvasWidth * scale, height * scale};
}

QImage renderPlaces(const QString& name, std::span<const Place> places, int scale,
                    const PlaceFonts& fonts) {
    return renderPlaces(game_text::toWindows1252(name), places, scale, fonts);
}

QImage renderPlaces(const QByteArray& bytes, std::span<const Place> places, int scale,
                    const PlaceFonts& fonts) {
    scale = std::max(1, scale);
    QImage image(placesSize(places, scale), QImage::Format_ARGB32);
    image.fill(kStripColour);
    Canvas canvas(image, scale);
    Writer writer(canvas, fonts);
    const NameAsSeen name(bytes);
    float top = 0;
    for (const Place place : places) {
        canvas.setOrigin(top - float(placeTop(place)));
        drawPlace(place, writer, canvas, name, fonts);
        top += float(placeHeight(place));
    }
    return image;
}

PlaceArea renderPlaceArea(const QString& name, Place place, int scale, const PlaceFonts& fonts) {
    return renderPlaceArea(game_text::toWindows1252(name), place, scale, fonts);
}

PlaceArea renderPlaceArea(const QByteArray& bytes, Place place, int scale,
                          const PlaceFonts& fonts) {
    return renderPlaceAreas(bytes, std::span(&place, 1), scale, fonts).front();
}

std::vector<PlaceArea> renderPlaceAreas(const QByteArray& bytes, std::span<const Place> places,
                                        int scale, const PlaceFonts& fonts) {
    scale = std::max(1, scale);
    const NameAsSeen name(bytes);
    std::vector<PlaceArea> areas;
    areas.reserve(places.size());
    for (const Place place : places) {
        QImage strip(placesSize(std::span(&place, 1), scale), QImage::Format_ARGB32);
        strip.fill(kStripColour);
        Canvas canvas(strip, scale);
        canvas.setOrigin(-float(placeTop(place)));
        Writer writer(canvas, fonts);
        drawPlace(place, writer, canvas, name, fonts);
        // The text's columns on the canvas, with a margin, at least the
        // narrowest area wide, within the canvas.
        const auto [first, end] = canvas.ink();
        int left = 0;
        int right = 0;
        if (first < end) {
            left = std::max(0, first / scale - kAreaMargin);
            right = std::min(kCanvasWidth, (end + scale - 1) / scale + kAreaMargin);
        }
        if (right - left < kNarrowestArea) {
            const int centre = (left + right) / 2;
            left = std::clamp(centre - kNarrowestArea / 2, 0, kCanvasWidth - kNarrowestArea);
            right = left + kNarrowestArea;
        }
        areas.push_back(
            {strip.copy(left * scale, 0, (right - left) * scale, strip.height()), left, right});
    }
    return areas;
}

} // namespace hueloom::ingame_preview
