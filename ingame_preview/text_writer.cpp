#include "text_writer_p.h"

#include "place_fonts.h"

#include "game_fonts/budget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hueloom::ingame_preview {

namespace {

using game_fonts::FontFace;
using game_fonts::Glyph;

// Whole canvas pixels, rounded up; a hair of float error is not a pixel.
float roundedUp(float distance) {
    return std::ceil(distance - 1e-4f);
}

// An icon's key as the installation names its icons.
QString keyOf(const DrawnItem& icon) {
    return QString::fromLatin1(icon.keyBytes());
}

// A line feed or carriage return ends a line; it draws nothing.
bool endsLine(const DrawnItem& item) {
    return item.kind == DrawnItem::Kind::Glyph && (item.byte == '\n' || item.byte == '\r');
}

// A space or a tab: where a wrapped line may break.
bool isBlank(const DrawnItem& item) {
    return item.kind == DrawnItem::Kind::Glyph && (item.byte == ' ' || item.byte == '\t');
}

} // namespace

Writer::Writer(Canvas& canvas, const PlaceFonts& fonts)
    : m_canvas(canvas)
    , m_fonts(fonts) {}

Line Writer::items(QByteArrayView bytes, Rgba colour) const {
    return game_text::drawnItems(
        bytes, game_text::Surface::Game, colour,
        [this](QByteArrayView key) { return m_fonts.drawsIcon(QString::fromLatin1(key)); });
}

const Writer::FaceFacts& Writer::factsOf(const FontFace& face) const {
    auto found = m_facts.constFind(&face);
    if (found != m_facts.constEnd())
        return *found;
    FaceFacts facts{0, 0, std::numeric_limits<float>::infinity()};
    for (const Glyph& glyph : face.metrics.glyphs) {
        facts.shortest = std::min(facts.shortest, glyph.advance);
        if (glyph.advance < 0 || std::isnan(facts.reach))
            facts.reach = std::numeric_limits<float>::quiet_NaN();
        else
            facts.reach = std::min(facts.reach, glyph.left);
        facts.tallest = std::max(facts.tallest, glyph.height);
    }
    return *m_facts.insert(&face, facts);
}

float Writer::iconAspect(const QString& code) const {
    if (const auto found = m_aspects.constFind(code); found != m_aspects.constEnd())
        return *found;
    const QSize size = m_fonts.iconSize(code);
    const float aspect = size.isEmpty() ? 0 : float(size.width()) / float(size.height());
    m_aspects.insert(code, aspect);
    return aspect;
}

float Writer::advance(const DrawnItem& item, const Style& style) const {
    const FontFace& face = *style.face;
    if (item.kind == DrawnItem::Kind::Icon)
        return iconAspect(keyOf(item)) * face.metrics.glyphs['W'].height;
    return roundedUp((face.metrics.glyphs[item.byte].advance + style.spacing) *
                     face.unit(style.scale));
}

float Writer::measureUnits(const DrawnItem& item, const Style& style) const {
    const FontFace& face = *style.face;
    if (item.kind == DrawnItem::Kind::Icon)
        return std::floor(advance(item, style) + 1e-4f);
    return roundedUp(face.metrics.glyphs[item.byte].advance) + style.spacing;
}

float Writer::widthOfUnits(float units, const Style& style) const {
    return std::floor(units * style.face->unit(style.scale) + 1e-4f);
}

float Writer::width(const Line& line, const Style& style) const {
    float units = 0;
    for (const DrawnItem& item : line)
        units += measureUnits(item, style);
    return widthOfUnits(units, style);
}

int Writer::iconPictureWidth(const DrawnItem& icon) const {
    return m_fonts.iconSize(keyOf(icon)).width();
}

Line Writer::oneLine(const Line& line, const Style& style, float width) const {
    Line kept;
    float units = 0;
    for (const DrawnItem& item : line) {
        if (endsLine(item))
            break;
        kept.push_back(item);
        units += measureUnits(item, style);
        if (widthOfUnits(units, style) > width)
            break;
    }
    return kept;
}

std::vector<Line> Writer::wrap(const Line& line, const Style& style, float width,
                               std::size_t maxLines) const {
    std::vector<Line> lines;
    if (maxLines == 0)
        return lines;
    std::size_t start = 0;
    std::size_t i = 0;
    float units = 0;
    std::size_t breakAt = 0; // a blank past the line's start; 0 for none
    const auto endLine = [&](std::size_t end, std::size_t next) {
        lines.emplace_back(line.begin() + std::ptrdiff_t(start),
                           line.begin() + std::ptrdiff_t(end));
        start = i = next;
        units = 0;
        breakAt = 0;
    };
    while (i < line.size() && lines.size() < maxLines) {
        const DrawnItem& item = line[i];
        if (endsLine(item)) {
            endLine(i, i + 1);
            continue;
        }
        if (isBlank(item) && i > start && widthOfUnits(units, style) <= width)
            breakAt = i;
        units += measureUnits(item, style);
        if (widthOfUnits(units, style) > width) {
            if (breakAt > 0)
                endLine(breakAt, breakAt + 1);
            else
                endLine(i + 1, i + 1);
            continue;
        }
        ++i;
    }
    if (lines.size() < maxLines)
        lines.emplace_back(line.begin() + std::ptrdiff_t(start), line.end());
    return lines;
}

float Writer::lineHeight(const Style& style) const {
    const FontFace& face = *style.face;
    return std::floor(factsOf(face).tallest * face.unit(style.scale) + 1e-4f);
}

float Writer::draw(const Line& line, const Style& style, float x, float baseline) {
    const FontFace& face = *style.face;
    const float unit = face.unit(style.scale);
    const float pageWidth = float(face.alpha.width());
    const float pageHeight = float(face.alpha.height());
    const Glyph& w = face.metrics.glyphs['W'];
    // A long name runs off the canvas: once the pen, less the furthest any
    // glyph reaches left of it, is past the edge nothing more shows, as long
    // as the pen only moves right.
    const FaceFacts& facts = factsOf(face);
    const float back = facts.shortest + style.spacing < 0 ? std::numeric_limits<float>::quiet_NaN()
                                                          : facts.reach * unit;
    for (const DrawnItem& item : line) {
        if (!std::isnan(back) && m_canvas.pastRight(x + back))
            break;
        if (item.kind == DrawnItem::Kind::Icon) {
            // As tall as W, level with W's top, as wide as its picture is
            // for that height, coloured by its material (or the text's
            // colour), and no shadow; never taller than the canvas,
            // whatever W claims.
            const float height =
                std::min(w.height * unit, float(game_fonts::budget::kIconCanvasSide));
            const QString key = keyOf(item);
            const float aspect = iconAspect(key);
            const QImage picture =
                m_fonts.icon(key, int(std::ceil(height * float(m_canvas.scale()))));
            const game_fonts::Rgba colour = m_fonts.iconColour(key).forText(
                {item.colour.r, item.colour.g, item.colour.b, item.colour.a});
            m_canvas.stretch(picture, QRectF(0, 0, picture.width(), picture.height()),
                             QRectF(x, baseline - w.top * unit - 1, height * aspect, height),
                             {colour[0], colour[1], colour[2], colour[3]}, true);
            x += advance(item, style);
            continue;
        }
        const Glyph& glyph = face.metrics.glyphs[item.byte];
        // A glyph larger than the canvas is no letter: its pen moves, but
        // nothing is drawn.
        if (std::max(glyph.width, glyph.height) * unit >
            float(game_fonts::budget::kGlyphCanvasSide)) {
            x += roundedUp((glyph.advance + style.spacing) * unit);
            continue;
        }
        const QRectF from(QPointF(glyph.s1 * pageWidth, glyph.t1 * pageHeight),
                          QPointF(glyph.s2 * pageWidth, glyph.t2 * pageHeight));
        const QRectF to(x + glyph.left * unit, baseline - glyph.top * unit - 1, glyph.width * unit,
                        glyph.height * unit);
        // Glyph by glyph: its shadow, then the glyph over it.
        if (style.shadow)
            m_canvas.stretch(face.alpha, from, to.translated(1, 1), {0, 0, 0, item.colour.a},
                             false);
        m_canvas.stretch(face.alpha, from, to, item.colour, false);
        x += roundedUp((glyph.advance + style.spacing) * unit);
    }
    return x;
}

} // namespace hueloom::ingame_preview
