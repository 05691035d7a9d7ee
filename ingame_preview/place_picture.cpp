#include "place_picture.h"

#include "canvas_p.h"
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
    int height; // canvas pixels
};

constexpr std::array<PlaceInfo, kAllPlaces.size()> kPlaceInfo{{
    {Place::Scoreboard, u"scoreboard", u"Scoreboard", 23},
    {Place::Chat, u"chat", u"Chat", 46},
    {Place::KillFeed, u"killfeed", u"Kill feed", 50},
    {Place::FragNotice, u"frag", u"Frag notice", 56},
    {Place::Crosshair, u"crosshair", u"Crosshair name", 46},
    {Place::Browser, u"browser", u"Server browser", 36},
    {Place::NameBox, u"namebox", u"Name box", 24},
    {Place::Console, u"console", u"Console", 54},
}};

const PlaceInfo& infoOf(Place place) {
    return kPlaceInfo[std::size_t(place)];
}

constexpr QRgb kStripColour = 0xff101418;

void drawPlace(Place place, Writer& writer, Canvas& canvas, const QByteArray& bytes,
               const PlaceFonts& fonts) {
    const places::Context context{writer, canvas, fonts, placeHeight(place)};
    switch (place) {
    case Place::Scoreboard:
        places::drawScoreboard(context, bytes);
        break;
    case Place::Chat:
        places::drawChat(context, bytes);
        break;
    case Place::KillFeed:
        places::drawKillFeed(context, bytes);
        break;
    case Place::FragNotice:
        places::drawFragNotice(context, bytes);
        break;
    case Place::Crosshair:
        places::drawCrosshair(context, bytes);
        break;
    case Place::Browser:
        places::drawBrowser(context, bytes);
        break;
    case Place::NameBox:
        places::drawNameBox(context, bytes);
        break;
    case Place::Console:
        places::drawConsole(context, bytes);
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
    float top = 0;
    for (const Place place : places) {
        canvas.setOrigin(top);
        drawPlace(place, writer, canvas, bytes, fonts);
        top += float(placeHeight(place));
    }
    return image;
}

PlaceArea renderPlaceArea(const QString& name, Place place, int scale, const PlaceFonts& fonts) {
    return renderPlaceArea(game_text::toWindows1252(name), place, scale, fonts);
}

PlaceArea renderPlaceArea(const QByteArray& bytes, Place place, int scale,
                          const PlaceFonts& fonts) {
    scale = std::max(1, scale);
    QImage strip(placesSize(std::span(&place, 1), scale), QImage::Format_ARGB32);
    strip.fill(kStripColour);
    Canvas canvas(strip, scale);
    Writer writer(canvas, fonts);
    drawPlace(place, writer, canvas, bytes, fonts);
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
    return {strip.copy(left * scale, 0, (right - left) * scale, strip.height()), left, right};
}

} // namespace hueloom::ingame_preview
