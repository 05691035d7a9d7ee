#include "place_picture.h"

#include "game_fonts/installation.h"
#include "game_text/drawn_text.h"
#include "game_text/icons.h"
#include "game_text/windows_1252.h"
#include "name_picture.h"
#include "place_text_p.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace hueloom::ingame_preview {

namespace {

using namespace Qt::StringLiterals;
using game_fonts::FontFace;
using game_fonts::Glyph;

struct PlaceInfo {
    Place place;
    const char16_t* key;
    const char16_t* title;
    int height; // canvas pixels
};

constexpr std::array<PlaceInfo, 7> kPlaceInfo{{
    {Place::Scoreboard, u"scoreboard", u"Scoreboard", 23},
    {Place::Chat, u"chat", u"Chat", 20},
    {Place::KillFeed, u"killfeed", u"Kill feed", 50},
    {Place::FragNotice, u"frag", u"Frag notice", 28},
    {Place::Browser, u"browser", u"Server browser", 40},
    {Place::NameBox, u"namebox", u"Name box", 24},
    {Place::Console, u"console", u"Console", 22},
}};

const PlaceInfo& infoOf(Place place) {
    return kPlaceInfo[std::size_t(place)];
}

// The places' text colours (red, green, blue, alpha) and scales.
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kChatYellow{1, 1, 0.552f, 1};
constexpr Rgba kBrowserWhite{1, 1, 1, 0.68f};
constexpr Rgba kTooltipWhite{1, 1, 1, 0.8f};
constexpr Rgba kNameBoxOrange{1, 0.745f, 0.137f, 0.8f};
constexpr float kScoreboardScale = 0.22f;
constexpr float kChatScale = 0.25f;
constexpr float kKillFeedScale = 0.25f;
constexpr float kFragScale = 0.36f;
constexpr float kBrowserScale = 0.22f;
constexpr float kTooltipScale = 0.18f;
constexpr float kNameBoxScale = 0.24f;
constexpr int kNameBoxCharacters = 23;
constexpr int kChatNameBytes = 127; // of "^0" + name + "^0"

const QString kLowpixel = u"lowpixel"_s;
const QString kProfont = u"profont"_s;

constexpr QRgb kStripColour = 0xff101418;
constexpr QRgb kRowColour = 0xff1c2430;
constexpr QRgb kTooltipColour = 0xff2a2f38;
constexpr QRgb kConsoleBackground = 0xff05070a;

// The stand-in: a size of a system font laid out as the game's font files
// are, glyph by glyph on a page of 16 × 16 cells. Built once per size.
std::shared_ptr<const FontFace> standInFace(const QString& family, int pointSize, bool bold,
                                            int cellWidth = 0, int cellHeight = 0) {
    static QMutex mutex;
    static std::map<std::tuple<QString, int, bool, int>, std::shared_ptr<const FontFace>> made;
    const QMutexLocker lock(&mutex);
    const auto key = std::make_tuple(family, pointSize, bold, cellWidth);
    if (const auto found = made.find(key); found != made.end())
        return found->second;

    QFont font(family);
    font.setFamilies({family, u"DejaVu Sans"_s});
    font.setBold(bold);
    font.setPixelSize(cellWidth ? cellHeight - 3 : pointSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetricsF metrics(font);
    const int cell = cellWidth ? std::max(cellWidth, cellHeight) : int(std::ceil(pointSize * 1.8));
    const int side = cell * 16;
    QImage page(side, side, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    auto face = std::make_shared<FontFace>();
    face->name = family;
    face->pointSize = cellWidth ? 48 : pointSize;
    face->metrics.pointSize = float(face->pointSize);
    face->metrics.ascent = float(cellWidth ? cellHeight - 3 : metrics.ascent());
    face->metrics.descent = float(metrics.descent());
    face->metrics.lineHeight = float(cellWidth ? cellHeight : metrics.height());
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int byte = 32; byte < 256; ++byte) {
        const QChar character = game_text::characterOf(static_cast<unsigned char>(byte));
        const int x = byte % 16 * cell;
        const int y = byte / 16 * cell;
        Glyph& glyph = face->metrics.glyphs[std::size_t(byte)];
        if (cellWidth) {
            // The console: every character in a cell of its own.
            glyph = {float(cellWidth),
                     float(cellHeight),
                     float(cellWidth),
                     0,
                     float(cellHeight - 4),
                     float(x) / float(side),
                     float(y) / float(side),
                     float(x + cellWidth) / float(side),
                     float(y + cellHeight) / float(side)};
            painter.drawText(QPointF(x, y + cellHeight - 3), QString(character));
            continue;
        }
        const QRectF bounds = metrics.boundingRect(character);
        const int left = int(std::floor(bounds.left()));
        const int top = int(std::floor(bounds.top()));
        const int width = std::min(cell, int(std::ceil(bounds.right())) - left + 1);
        const int height = std::min(cell, int(std::ceil(bounds.bottom())) - top + 1);
        glyph.advance = float(metrics.horizontalAdvance(character));
        if (character.isSpace() || bounds.isEmpty())
            continue;
        glyph.width = float(width);
        glyph.height = float(height);
        glyph.left = float(left);
        glyph.top = float(-top - 1);
        glyph.s1 = float(x) / float(side);
        glyph.t1 = float(y) / float(side);
        glyph.s2 = float(x + width) / float(side);
        glyph.t2 = float(y + height) / float(side);
        painter.drawText(QPointF(x - left, y - top), QString(character));
    }
    painter.end();
    face->alpha = page.convertToFormat(QImage::Format_Alpha8);
    face->origin = u"the stand-in font"_s;
    made.emplace(key, face);
    return face;
}

// The places draw straight into the picture's pixels: each glyph is its
// rectangle of the page, stretched to its size on the canvas and blended
// in the text colour times the page's alpha, as the game's renderer does.
class Canvas {
public:
    Canvas(QImage& image, int scale)
        : m_image(image)
        , m_scale(scale)
        , m_clip(image.rect())
        , m_bits(image.bits())
        , m_bytesPerLine(image.bytesPerLine()) {}

    int scale() const { return m_scale; }
    // Canvas coordinates from here on start at y = top.
    void setOrigin(float top) { m_top = top; }
    void setClip(float left, float top, float width, float height) {
        m_clip = QRect(device(left), device(m_top + top), device(left + width) - device(left),
                       device(m_top + top + height) - device(m_top + top))
                     .intersected(m_image.rect());
    }
    void clearClip() { m_clip = m_image.rect(); }
    // The columns (device pixels) text has been drawn in since the last
    // reset, and areas marked as belonging to it; empty when none.
    void resetInk() { m_ink = {}; }
    std::pair<int, int> ink() const { return m_ink; }
    void markInk(float left, float width) {
        addInk(QRect(device(left), 0, device(left + width) - device(left), 1)
                   .intersected(QRect(0, 0, m_image.width(), 1)));
    }
    // Whether a pen at x (canvas) is past the clip's right edge.
    bool pastRight(float x) const { return device(x) > m_clip.right(); }

    void fill(float left, float top, float width, float height, QRgb colour) {
        const QRect area(device(left), device(m_top + top), device(left + width) - device(left),
                         device(m_top + top + height) - device(m_top + top));
        const QRect clipped = area.intersected(m_clip);
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            QRgb* line = row(y);
            std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
        }
    }

    // A picture's rectangle (in its own pixels) stretched to a rectangle
    // of the canvas, each pixel taking the source pixel under its centre:
    // coverage from an alpha page in the colour given, or the picture's own
    // colours times the colour given.
    void stretch(const QImage& source, float sx0, float sy0, float sx1, float sy1, float left,
                 float top, float width, float height, Rgba colour, bool ownColours) {
        const int x0 = device(left);
        const int x1 = device(left + width);
        const int y0 = device(m_top + top);
        const int y1 = device(m_top + top + height);
        if (x1 <= x0 || y1 <= y0 || source.isNull())
            return;
        const QRect area = QRect(x0, y0, x1 - x0, y1 - y0).intersected(m_clip);
        if (area.isEmpty())
            return;
        addInk(area);
        const float stepX = (sx1 - sx0) / float(x1 - x0);
        const float stepY = (sy1 - sy0) / float(y1 - y0);
        const int maxX = source.width() - 1;
        const int maxY = source.height() - 1;
        m_columns.resize(std::size_t(area.width()));
        for (int x = area.left(); x <= area.right(); ++x)
            m_columns[std::size_t(x - area.left())] =
                std::clamp(int(sx0 + (float(x - x0) + 0.5f) * stepX), 0, maxX);
        const auto channel = [](float value) { return int(std::lround(value * 255)); };
        const int red = channel(colour.r);
        const int green = channel(colour.g);
        const int blue = channel(colour.b);
        const int alpha = channel(colour.a);
        const QRgb solid = qRgba(red, green, blue, 255);
        constexpr int kFull = 255 * 255;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const int v = std::clamp(int(sy0 + (float(y - y0) + 0.5f) * stepY), 0, maxY);
            const uchar* sourceLine = source.constScanLine(v);
            QRgb* line = row(y) + area.left();
            for (std::size_t i = 0; i < m_columns.size(); ++i) {
                int r = red;
                int g = green;
                int b = blue;
                int a; // 0 to 255 × 255
                if (ownColours) {
                    const QRgb pixel = reinterpret_cast<const QRgb*>(sourceLine)[m_columns[i]];
                    a = qAlpha(pixel) * alpha;
                    r = qRed(pixel) * red / 255;
                    g = qGreen(pixel) * green / 255;
                    b = qBlue(pixel) * blue / 255;
                } else {
                    a = sourceLine[m_columns[i]] * alpha;
                }
                if (a == 0)
                    continue;
                if (a == kFull && !ownColours) {
                    line[i] = solid;
                    continue;
                }
                const QRgb under = line[i];
                const int keep = kFull - a;
                const auto mix = [&](int over, int below) {
                    return (over * a + below * keep + kFull / 2) / kFull;
                };
                line[i] = qRgba(mix(r, qRed(under)), mix(g, qGreen(under)), mix(b, qBlue(under)),
                                mix(255, qAlpha(under)));
            }
        }
    }

private:
    int device(float canvas) const { return int(std::lround(canvas * float(m_scale))); }
    void addInk(const QRect& area) {
        if (area.isEmpty())
            return;
        m_ink = m_ink.first < m_ink.second ? std::pair(std::min(m_ink.first, area.left()),
                                                       std::max(m_ink.second, area.right() + 1))
                                           : std::pair(area.left(), area.right() + 1);
    }
    QRgb* row(int y) const {
        return reinterpret_cast<QRgb*>(m_bits + qsizetype(y) * m_bytesPerLine);
    }

    QImage& m_image;
    int m_scale;
    float m_top = 0;
    QRect m_clip;
    uchar* m_bits;
    qsizetype m_bytesPerLine;
    std::vector<int> m_columns;      // the source column under each pixel of a row
    std::pair<int, int> m_ink{0, 0}; // [first, last + 1) column
};

// How text is drawn in a place.
struct Style {
    const FontFace* face;
    float scale;
    Rgba colour;
    bool shadow;
};

// The pen moves by whole canvas pixels: the advance times the unit,
// rounded up.
float penStep(float distance) {
    return std::ceil(distance - 1e-4f);
}

class Writer {
public:
    Writer(Canvas& canvas, const PlaceFonts& fonts)
        : m_canvas(canvas)
        , m_fonts(fonts) {}

    std::vector<TextItem> items(QByteArrayView bytes, Rgba colour) const {
        return textItems(bytes, colour,
                         [this](const QString& code) { return m_fonts.drawsIcon(code); });
    }

    // An icon is as tall as the font's W, its top level with W's top.
    float iconHeight(const Style& style) const {
        return style.face->metrics.glyphs['W'].height * style.face->unit(style.scale);
    }
    float iconWidth(const QString& code, const Style& style) const {
        const QImage picture = m_fonts.icon(code, 64);
        if (picture.isNull() || picture.height() == 0)
            return 0;
        return iconHeight(style) * float(picture.width()) / float(picture.height());
    }

    float advance(const TextItem& item, const Style& style) const {
        if (item.kind == TextItem::Kind::Icon)
            return penStep(iconWidth(item.icon, style));
        return penStep(style.face->metrics.glyphs[item.byte].advance *
                       style.face->unit(style.scale));
    }

    float width(const std::vector<TextItem>& items, const Style& style) const {
        float total = 0;
        for (const TextItem& item : items)
            total += advance(item, style);
        return total;
    }

    // Draws from the pen at x; returns where the pen ends.
    float draw(const std::vector<TextItem>& items, const Style& style, float x, float baseline) {
        if (style.shadow)
            drawPass(items, style, x + 1, baseline + 1, true);
        return drawPass(items, style, x, baseline, false);
    }

    float baselineBelow(float top, const Style& style) const {
        return top + std::ceil(style.face->metrics.ascent * style.face->unit(style.scale));
    }

private:
    float drawPass(const std::vector<TextItem>& items, const Style& style, float x, float baseline,
                   bool shadow) {
        const FontFace& face = *style.face;
        const float unit = face.unit(style.scale);
        const float pageWidth = float(face.alpha.width());
        const float pageHeight = float(face.alpha.height());
        const Glyph& w = face.metrics.glyphs['W'];
        // A long name runs off the canvas: once the pen, less the furthest
        // any glyph reaches left of it, is past the edge nothing more shows,
        // as long as the pen only moves right.
        auto reach = m_reach.constFind(&face);
        if (reach == m_reach.constEnd())
            reach = m_reach.insert(&face, leftReach(face));
        const float back = *reach * unit;
        for (const TextItem& item : items) {
            if (!std::isnan(back) && m_canvas.pastRight(x + back))
                break;
            const Rgba colour = shadow ? Rgba{0, 0, 0, item.colour.a} : item.colour;
            if (item.kind == TextItem::Kind::Icon) {
                const float height = iconHeight(style);
                const float width = iconWidth(item.icon, style);
                const QImage picture =
                    m_fonts.icon(item.icon, int(std::ceil(height * float(m_canvas.scale()))));
                const Rgba tint = shadow ? colour : Rgba{1, 1, 1, item.colour.a};
                m_canvas.stretch(picture, 0, 0, float(picture.width()), float(picture.height()), x,
                                 baseline - (w.top + 1) * unit, width, height, tint, true);
                x += penStep(width);
                continue;
            }
            const Glyph& glyph = face.metrics.glyphs[item.byte];
            m_canvas.stretch(face.alpha, glyph.s1 * pageWidth, glyph.t1 * pageHeight,
                             glyph.s2 * pageWidth, glyph.t2 * pageHeight, x + glyph.left * unit,
                             baseline - (glyph.top + 1) * unit, glyph.width * unit,
                             glyph.height * unit, colour, false);
            x += penStep(glyph.advance * unit);
        }
        return x;
    }

    // The furthest left of the pen a glyph of the face starts (0 or less),
    // or NaN when some glyph moves the pen back.
    static float leftReach(const FontFace& face) {
        float reach = 0;
        for (const Glyph& glyph : face.metrics.glyphs) {
            if (glyph.advance < 0)
                return std::numeric_limits<float>::quiet_NaN();
            reach = std::min(reach, glyph.left);
        }
        return reach;
    }

    Canvas& m_canvas;
    const PlaceFonts& m_fonts;
    QHash<const FontFace*, float> m_reach;
};

QByteArray bytesOf(const QString& text) {
    return game_text::toWindows1252(text);
}

void drawScoreboard(Writer& writer, Canvas& canvas, const QByteArray& name,
                    const PlaceFonts& fonts) {
    const Style style{&fonts.face(kLowpixel, kScoreboardScale), kScoreboardScale, kWhite, true};
    // The columns: name, score, ping, time; a tab in the name moves what
    // follows it to the next column.
    constexpr std::array<float, 5> kColumns{16, 320, 400, 480, 624};
    canvas.fill(8, 4, 624, 15, kRowColour);
    const float baseline = writer.baselineBelow(4, style);
    const std::vector<TextItem> items = writer.items(name, style.colour);
    std::size_t column = 0;
    std::vector<TextItem> piece;
    const auto flush = [&] {
        const float left = kColumns[column];
        canvas.setClip(left, 0, kColumns[column + 1] - left, float(placeHeight(Place::Scoreboard)));
        writer.draw(piece, style, left, baseline);
        canvas.clearClip();
        piece.clear();
    };
    for (const TextItem& item : items) {
        if (item.kind == TextItem::Kind::Glyph && item.byte == '\t' &&
            column + 2 < kColumns.size()) {
            flush();
            ++column;
            continue;
        }
        piece.push_back(item);
    }
    flush();
    const auto plain = [&](const char* text, float left) {
        canvas.setClip(left, 0, 80, float(placeHeight(Place::Scoreboard)));
        writer.draw(writer.items(text, style.colour), style, left, baseline);
        canvas.clearClip();
    };
    if (column < 1)
        plain("12", kColumns[1]);
    if (column < 2)
        plain("48", kColumns[2]);
}

void drawChat(Writer& writer, const QByteArray& name, const PlaceFonts& fonts) {
    const Style style{&fonts.face(kLowpixel, kChatScale), kChatScale, kChatYellow, true};
    // The name goes as "^0" + name + "^0", cut to what chat shows, and the
    // text after it completes a code the name cut short.
    const QByteArray line = (QByteArray("^0") + name + "^0").left(kChatNameBytes) + ": gg";
    writer.draw(writer.items(line, style.colour), style, 8, writer.baselineBelow(4, style));
}

void drawKillFeed(Writer& writer, const QByteArray& name, const PlaceFonts& fonts) {
    const Style style{&fonts.face(kLowpixel, kKillFeedScale), kKillFeedScale, kChatYellow, true};
    const QByteArray weapon = " ^iw06 ";
    const QByteArray other = "Grunt";
    // As killer and as victim, the bytes after the name completing a code
    // it cut short; then a team game's, codes removed and the team's colour
    // in front of each name.
    const std::array<QByteArray, 3> lines{
        name + weapon + "^0" + other,
        other + weapon + "^0" + name,
        "^4" + withoutCodes(name) + weapon + "^1" + other,
    };
    float top = 3;
    for (const QByteArray& line : lines) {
        const std::vector<TextItem> items = writer.items(line, style.colour);
        writer.draw(items, style, 632 - writer.width(items, style),
                    writer.baselineBelow(top, style));
        top += 15;
    }
}

void drawFragNotice(Writer& writer, const QByteArray& name, const PlaceFonts& fonts) {
    const Style style{&fonts.face(kLowpixel, kFragScale), kFragScale, kChatYellow, true};
    const std::vector<TextItem> items = writer.items("You fragged " + name, style.colour);
    writer.draw(items, style, std::floor((kCanvasWidth - writer.width(items, style)) / 2),
                writer.baselineBelow(4, style));
}

void drawBrowser(Writer& writer, Canvas& canvas, const QByteArray& name, const PlaceFonts& fonts) {
    const Style row{&fonts.face(kLowpixel, kBrowserScale), kBrowserScale, kBrowserWhite, false};
    canvas.fill(8, 3, 624, 15, kRowColour);
    canvas.setClip(24, 0, 200, 20);
    writer.draw(writer.items(name, row.colour), row, 24, writer.baselineBelow(3, row));
    canvas.clearClip();
    writer.draw(writer.items("Dm_Phrantic  12/16", row.colour), row, 240,
                writer.baselineBelow(3, row));
    // The player list in the row's tooltip.
    const Style tooltip{&fonts.face(kProfont, kTooltipScale), kTooltipScale, kTooltipWhite, false};
    canvas.fill(40, 21, 400, 16, kTooltipColour);
    canvas.setClip(40, 21, 400, 16);
    writer.draw(writer.items(name, tooltip.colour), tooltip, 44, writer.baselineBelow(23, tooltip));
    canvas.clearClip();
}

void drawNameBox(Writer& writer, Canvas& canvas, const QByteArray& name, const PlaceFonts& fonts) {
    const Style style{&fonts.face(kLowpixel, kNameBoxScale), kNameBoxScale, kNameBoxOrange, false};
    canvas.fill(199, 3, 242, 18, 0xff3a3f48);
    // The box is the place: the row shows all of it.
    canvas.markInk(199, 242);
    canvas.fill(200, 4, 240, 16, 0xff0b0e12);
    canvas.setClip(200, 4, 240, 16);
    // The box takes 23 characters; the rest never reaches it.
    writer.draw(writer.items(name.left(kNameBoxCharacters), style.colour), style, 204,
                writer.baselineBelow(5, style));
    canvas.clearClip();
}

void drawConsole(Writer& writer, Canvas& canvas, const QString& name, const PlaceFonts& fonts) {
    canvas.fill(0, 0, kCanvasWidth, float(placeHeight(Place::Console)), kConsoleBackground);
    const Style style{&fonts.consoleFace(), 1, kWhite, false};
    // Only the digit and ":" colours apply, through the end of the line.
    std::vector<TextItem> items;
    for (const game_text::Piece& piece :
         game_text::drawnPieces(name, game_text::Surface::Console)) {
        const QByteArray bytes = bytesOf(piece.text);
        for (const char byte : bytes)
            items.push_back({TextItem::Kind::Glyph,
                             static_cast<unsigned char>(byte),
                             {},
                             {piece.colour.r, piece.colour.g, piece.colour.b, 1}});
    }
    writer.draw(items, style, 8, 3 + style.face->metrics.ascent);
}

// The icons the game's own code writes and its files ship.
bool shippedIcon(const QString& code) {
    return code == u"w10"_s || code == u"qad"_s ||
           game_text::iconKind(code).type != game_text::IconType::Unknown;
}

// A neutral marker for an icon we have no picture of.
QImage iconMarker(const QString& code, int height) {
    QImage marker(height * 2, height, QImage::Format_ARGB32);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(170, 176, 186));
    painter.setBrush(QColor(60, 66, 76));
    painter.drawRoundedRect(QRectF(0.5, 0.5, height * 2 - 1, height - 1), 2, 2);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(std::max(5, height * 5 / 9));
    painter.setFont(font);
    painter.setPen(QColor(225, 228, 233));
    painter.drawText(QRectF(0, 0, height * 2, height), Qt::AlignCenter, code);
    return marker;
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

QString placeTitle(Place place) {
    return QString::fromUtf16(infoOf(place).title);
}

int placeHeight(Place place) {
    return infoOf(place).height;
}

std::shared_ptr<const PlaceFonts>
PlaceFonts::fromInstallation(std::shared_ptr<const game_fonts::Installation> installation) {
    if (!installation || !installation->usable()) {
        QString reason = u"no installation"_s;
        if (installation) {
            const QString where =
                installation->q4base.isEmpty() ? installation->folder : installation->q4base;
            reason = installation->failure.startsWith(where)
                         ? installation->failure
                         : where + u": "_s + installation->failure;
        }
        return standIn(reason);
    }
    auto fonts = std::shared_ptr<PlaceFonts>(new PlaceFonts);
    fonts->m_installation = std::move(installation);
    return fonts;
}

std::shared_ptr<const PlaceFonts> PlaceFonts::standIn(const QString& reason) {
    auto fonts = std::shared_ptr<PlaceFonts>(new PlaceFonts);
    fonts->m_reason = reason;
    return fonts;
}

QString PlaceFonts::statusLine() const {
    if (m_installation)
        return u"Drawn in the game's own fonts from %1 (%2)."_s.arg(m_installation->q4base,
                                                                    m_installation->language);
    return u"Drawn with a stand-in font: %1."_s.arg(m_reason);
}

const FontFace& PlaceFonts::face(const QString& font, float scale) const {
    if (m_installation) {
        if (const FontFace* face = m_installation->face(font, scale))
            return *face;
    }
    const int size = game_fonts::pointSizeForScale(scale);
    if (font == kProfont)
        return *standInFace(u"DejaVu Sans Mono"_s, size, false);
    return *standInFace(NamePicture::gameFont().family(), size, true);
}

const FontFace& PlaceFonts::consoleFace() const {
    return *standInFace(u"DejaVu Sans Mono"_s, 16, false, 8, 16);
}

bool PlaceFonts::drawsIcon(const QString& code) const {
    if (m_installation && m_installation->definesIcon(code))
        return true;
    return shippedIcon(code);
}

QImage PlaceFonts::icon(const QString& code, int height) const {
    if (!drawsIcon(code) || height <= 0)
        return {};
    if (m_installation) {
        const QImage picture = m_installation->icons.value(code);
        if (!picture.isNull())
            return picture;
    }
    static QMutex mutex;
    static QHash<std::pair<QString, int>, QImage> standIns;
    const QMutexLocker lock(&mutex);
    const std::pair key(code, height);
    if (const auto found = standIns.constFind(key); found != standIns.constEnd())
        return *found;
    QImage picture = iconPicture(code, height).toImage();
    if (picture.isNull())
        picture = iconMarker(code, height);
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    standIns.insert(key, picture);
    return picture;
}

QSize placesSize(std::span<const Place> places, int scale) {
    int height = 0;
    for (const Place place : places)
        height += placeHeight(place);
    return {kCanvasWidth * scale, height * scale};
}

namespace {

void drawPlace(Place place, Writer& writer, Canvas& canvas, const QString& name,
               const QByteArray& bytes, const PlaceFonts& fonts) {
    switch (place) {
    case Place::Scoreboard:
        drawScoreboard(writer, canvas, bytes, fonts);
        break;
    case Place::Chat:
        drawChat(writer, bytes, fonts);
        break;
    case Place::KillFeed:
        drawKillFeed(writer, bytes, fonts);
        break;
    case Place::FragNotice:
        drawFragNotice(writer, bytes, fonts);
        break;
    case Place::Browser:
        drawBrowser(writer, canvas, bytes, fonts);
        break;
    case Place::NameBox:
        drawNameBox(writer, canvas, bytes, fonts);
        break;
    case Place::Console:
        drawConsole(writer, canvas, name, fonts);
        break;
    }
}

} // namespace

QImage renderPlaces(const QString& name, std::span<const Place> places, int scale,
                    const PlaceFonts& fonts) {
    scale = std::max(1, scale);
    QImage image(placesSize(places, scale), QImage::Format_ARGB32);
    image.fill(kStripColour);
    Canvas canvas(image, scale);
    Writer writer(canvas, fonts);
    const QByteArray bytes = bytesOf(name);
    float top = 0;
    for (const Place place : places) {
        canvas.setOrigin(top);
        drawPlace(place, writer, canvas, name, bytes, fonts);
        top += float(placeHeight(place));
    }
    return image;
}

PlaceArea renderPlaceArea(const QString& name, Place place, int scale, const PlaceFonts& fonts) {
    scale = std::max(1, scale);
    QImage strip(placesSize(std::span(&place, 1), scale), QImage::Format_ARGB32);
    strip.fill(kStripColour);
    Canvas canvas(strip, scale);
    Writer writer(canvas, fonts);
    drawPlace(place, writer, canvas, name, bytesOf(name), fonts);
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
