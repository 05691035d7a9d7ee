#include "program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace hueloom::resources::generator {

namespace {

// The drawing is laid out on a 48-unit square and scaled to the wanted size.
// The letters sit on a grid of 3 units, which is a whole number of pixels at
// 16, 32 and 48 pixels, so their edges stay sharp at every size.
constexpr qreal kDesignSide = 48.0;

QPainterPath mirrored(const QPainterPath& path) {
    return QTransform(-1, 0, 0, 1, kDesignSide, 0).map(path);
}

QPainterPath hornPath() {
    QPainterPath horn;
    horn.moveTo(10, 22);
    horn.cubicTo(3, 17, 0, 9, 1, 0);
    horn.cubicTo(5, 6, 11, 9, 18, 10);
    horn.closeSubpath();
    return horn;
}

QPainterPath headPath() {
    QPainterPath head;
    head.moveTo(7, 16);
    head.quadTo(24, 1, 41, 16);
    head.quadTo(44, 34, 24, 47.5);
    head.quadTo(4, 34, 7, 16);
    head.closeSubpath();
    return head;
}

QPainterPath eyeSlitPath() {
    QPainterPath eye;
    eye.moveTo(12, 11.5);
    eye.lineTo(21, 15);
    eye.lineTo(20, 18);
    eye.lineTo(13, 15.5);
    eye.closeSubpath();
    return eye;
}

QPainterPath initialsPath() {
    QPainterPath v;
    v.moveTo(3, 21);
    v.lineTo(9, 21);
    v.lineTo(12, 33);
    v.lineTo(15, 21);
    v.lineTo(21, 21);
    v.lineTo(15, 45);
    v.lineTo(9, 45);
    v.closeSubpath();

    QPainterPath h;
    h.addRect(QRectF(27, 21, 6, 24));
    h.addRect(QRectF(39, 21, 6, 24));
    h.addRect(QRectF(32, 30, 8, 6));
    return v.united(h.simplified());
}

void paintEmblem(QPainter& p) {
    const QColor outline(3, 40, 8);

    QLinearGradient hornFill(0, 0, 0, 22);
    hornFill.setColorAt(0.0, QColor(220, 255, 170));
    hornFill.setColorAt(0.35, QColor(120, 220, 80));
    hornFill.setColorAt(1.0, QColor(20, 110, 30));
    p.setPen(QPen(outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(hornFill);
    p.drawPath(hornPath());
    p.drawPath(mirrored(hornPath()));

    QRadialGradient headFill(QPointF(22, 16), 30, QPointF(20, 10));
    headFill.setColorAt(0.0, QColor(190, 255, 130));
    headFill.setColorAt(0.35, QColor(70, 195, 60));
    headFill.setColorAt(0.75, QColor(18, 120, 30));
    headFill.setColorAt(1.0, QColor(6, 64, 16));
    p.setBrush(headFill);
    p.drawPath(headPath());

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(4, 30, 6));
    p.drawPath(eyeSlitPath());
    p.drawPath(mirrored(eyeSlitPath()));
}

void paintInitials(QPainter& p, qreal unitsPerPixel) {
    const QPainterPath letters = initialsPath();

    // At least one whole pixel, so that the shadow survives at 16x16.
    const qreal shadowOffset = std::max(2.0, unitsPerPixel);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 235));
    p.drawPath(letters.translated(shadowOffset, shadowOffset));

    QLinearGradient metal(0, 21, 0, 45);
    if (unitsPerPixel > 2) {
        // Too few pixels for a horizon line; a plain light-to-dark sheen reads better.
        metal.setColorAt(0.0, QColor(255, 150, 140));
        metal.setColorAt(0.4, QColor(240, 40, 35));
        metal.setColorAt(1.0, QColor(150, 0, 0));
    } else {
        metal.setColorAt(0.00, QColor(255, 215, 205));
        metal.setColorAt(0.15, QColor(255, 90, 80));
        metal.setColorAt(0.45, QColor(185, 10, 10));
        metal.setColorAt(0.52, QColor(95, 0, 0));
        metal.setColorAt(0.60, QColor(210, 30, 25));
        metal.setColorAt(0.85, QColor(255, 110, 95));
        metal.setColorAt(1.00, QColor(140, 0, 0));
    }
    p.setBrush(metal);
    p.setPen(QPen(QColor(45, 0, 0), 0.9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(letters);
}

} // namespace

QImage programIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = size / kDesignSide;
    p.scale(scale, scale);
    paintEmblem(p);
    paintInitials(p, 1.0 / scale);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace hueloom::resources::generator
