#include "text_writer_p.h"

#include "place_fonts.h"

#include <cmath>
#include <limits>

namespace hueloom::ingame_preview {

namespace {

using game_fonts::FontFace;
using game_fonts::Glyph;

// The pen moves by whole canvas pixels: the advance times the unit,
// rounded up.
float penStep(float distance) {
    return std::ceil(distance - 1e-4f);
}

} // namespace

Writer::Writer(Canvas& canvas, const PlaceFonts& fonts)
    : m_canvas(canvas)
    , m_fonts(fonts) {}

std::vector<TextItem> Writer::items(QByteArrayView bytes, Rgba colour) const {
    return textItems(bytes, colour,
                     [this](const QString& code) { return m_fonts.drawsIcon(code); });
}

float Writer::iconHeight(const Style& style) const {
    return style.face->metrics.glyphs['W'].height * style.face->unit(style.scale);
}

float Writer::iconWidth(const QString& code, const Style& style) const {
    const QImage picture = m_fonts.icon(code, 64);
    if (picture.isNull() || picture.height() == 0)
        return 0;
    return iconHeight(style) * float(picture.width()) / float(picture.height());
}

float Writer::advance(const TextItem& item, const Style& style) const {
    if (item.kind == TextItem::Kind::Icon)
        return penStep(iconWidth(item.icon, style));
    return penStep(style.face->metrics.glyphs[item.byte].advance * style.face->unit(style.scale));
}

float Writer::width(const std::vector<TextItem>& items, const Style& style) const {
    float total = 0;
    for (const TextItem& item : items)
        total += advance(item, style);
    return total;
}

float Writer::draw(const std::vector<TextItem>& items, const Style& style, float x,
                   float baseline) {
    if (style.shadow)
        drawPass(items, style, x + 1, baseline + 1, true);
    return drawPass(items, style, x, baseline, false);
}

float Writer::baselineBelow(float top, const Style& style) const {
    return top + std::ceil(style.face->metrics.ascent * style.face->unit(style.scale));
}

float Writer::drawPass(const std::vector<TextItem>& items, const Style& style, float x,
                       float baseline, bool shadow) {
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
            m_canvas.stretch(picture, QRectF(0, 0, picture.width(), picture.height()),
                             QRectF(x, baseline - (w.top + 1) * unit, width, height), tint, true);
            x += penStep(width);
            continue;
        }
        const Glyph& glyph = face.metrics.glyphs[item.byte];
        m_canvas.stretch(face.alpha,
                         QRectF(QPointF(glyph.s1 * pageWidth, glyph.t1 * pageHeight),
                                QPointF(glyph.s2 * pageWidth, glyph.t2 * pageHeight)),
                         QRectF(x + glyph.left * unit, baseline - (glyph.top + 1) * unit,
                                glyph.width * unit, glyph.height * unit),
                         colour, false);
        x += penStep(glyph.advance * unit);
    }
    return x;
}

float Writer::leftReach(const FontFace& face) {
    float reach = 0;
    for (const Glyph& glyph : face.metrics.glyphs) {
        if (glyph.advance < 0)
            return std::numeric_limits<float>::quiet_NaN();
        reach = std::min(reach, glyph.left);
    }
    return reach;
}

} // namespace hueloom::ingame_preview
