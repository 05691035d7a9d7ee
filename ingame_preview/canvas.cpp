#include "canvas_p.h"

#include <algorithm>
#include <cmath>

namespace hueloom::ingame_preview {

namespace {
thread_local DrawCost* t_cost = nullptr;

void count(const QRect& area, const QImage* source) {
    if (DrawCost* cost = t_cost) {
        cost->pixels += qint64(area.width()) * area.height();
        if (source)
            cost->largestPicture =
                std::max(cost->largestPicture, qint64(source->width()) * source->height());
    }
}
} // namespace

DrawCost::DrawCost() {
    t_cost = this;
}

DrawCost::~DrawCost() {
    t_cost = nullptr;
}

DrawCost* DrawCost::current() {
    return t_cost;
}

Canvas::Canvas(QImage& image, int scale)
    : m_image(image)
    , m_scale(scale)
    , m_clip(image.rect())
    , m_bits(image.bits())
    , m_bytesPerLine(image.bytesPerLine()) {}

int Canvas::device(float canvas) const {
    return int(std::lround(canvas * float(m_scale)));
}

void Canvas::setClip(float left, float top, float width, float height) {
    m_clip = QRect(device(left), device(m_top + top), device(left + width) - device(left),
                   device(m_top + top + height) - device(m_top + top))
                 .intersected(m_image.rect());
}

void Canvas::markInk(float left, float width) {
    addInk(QRect(device(left), 0, device(left + width) - device(left), 1)
               .intersected(QRect(0, 0, m_image.width(), 1)));
}

void Canvas::fill(float left, float top, float width, float height, QRgb colour) {
    const QRect area(device(left), device(m_top + top), device(left + width) - device(left),
                     device(m_top + top + height) - device(m_top + top));
    const QRect clipped = area.intersected(m_clip);
    count(clipped, nullptr);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = row(y);
        std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
    }
}

void Canvas::stretch(const QImage& source, QRectF from, QRectF to, Rgba colour, bool ownColours) {
    const int x0 = device(float(to.left()));
    const int x1 = device(float(to.left() + to.width()));
    const int y0 = device(m_top + float(to.top()));
    const int y1 = device(m_top + float(to.top() + to.height()));
    if (x1 <= x0 || y1 <= y0 || source.isNull())
        return;
    const QRect area = QRect(x0, y0, x1 - x0, y1 - y0).intersected(m_clip);
    if (area.isEmpty())
        return;
    count(area, &source);
    addInk(area);
    const float sx0 = float(from.left());
    const float sy0 = float(from.top());
    const float stepX = float(from.width()) / float(x1 - x0);
    const float stepY = float(from.height()) / float(y1 - y0);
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

void Canvas::addInk(const QRect& area) {
    if (area.isEmpty())
        return;
    m_ink = m_ink.first < m_ink.second ? std::pair(std::min(m_ink.first, area.left()),
                                                   std::max(m_ink.second, area.right() + 1))
                                       : std::pair(area.left(), area.right() + 1);
}

} // namespace hueloom::ingame_preview
