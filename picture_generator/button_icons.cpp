#include "button_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace hueloom::resources::generator {

namespace {

using DrawFunction = void (*)(QPainter&);

struct IconDesign {
    QString fileName;
    QSize size;
    DrawFunction draw;
    bool jpegLook = false;
};

QPen outlinePen(const QColor& colour, qreal width = 1.0) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPointF polar(qreal radius, qreal degrees) {
    const qreal r = degrees * std::numbers::pi / 180.0;
    return {radius * std::cos(r), -radius * std::sin(r)};
}

// icon_0: a yellow bracket with three pegs pointing right, like a comb.
void drawComb(QPainter& p) {
    QPainterPath comb;
    comb.addRoundedRect(QRectF(3.5, 2.5, 7, 27), 2.5, 2.5);
    for (const qreal y : {5.0, 14.0, 23.0}) {
        QPainterPath peg;
        peg.moveTo(9, y + 0.5);
        peg.lineTo(20, y + 0.5);
        peg.quadTo(25.5, y + 2, 20, y + 3.5);
        peg.lineTo(9, y + 3.5);
        peg.closeSubpath();
        comb = comb.united(peg);
    }
    QLinearGradient fill(0, 2, 0, 30);
    fill.setColorAt(0.0, QColor(255, 250, 170));
    fill.setColorAt(0.3, QColor(255, 222, 30));
    fill.setColorAt(0.7, QColor(225, 170, 0));
    fill.setColorAt(1.0, QColor(150, 100, 0));
    p.setPen(outlinePen(QColor(110, 70, 0)));
    p.setBrush(fill);
    p.drawPath(comb.simplified());
    // A glint down the spine.
    p.setPen(outlinePen(QColor(255, 255, 215), 1.2));
    p.drawLine(QPointF(5.8, 5), QPointF(5.8, 27));
}

// icon_1: three orange upright cells side by side.
void drawCells(QPainter& p) {
    for (int i = 0; i < 3; ++i) {
        const qreal left = 3 + i * 10.5;
        QLinearGradient fill(left, 0, left + 8, 0);
        fill.setColorAt(0.0, QColor(130, 45, 0));
        fill.setColorAt(0.3, QColor(255, 190, 100));
        fill.setColorAt(0.6, QColor(255, 130, 10));
        fill.setColorAt(1.0, QColor(140, 50, 0));
        p.setPen(outlinePen(QColor(90, 30, 0)));
        p.setBrush(fill);
        p.drawRect(QRectF(left + 2.5, 2.5, 3, 3));
        p.drawRoundedRect(QRectF(left, 5, 8, 20.5), 2, 2);
        // Bands at top and bottom of each cell.
        p.setPen(outlinePen(QColor(110, 35, 0), 1.2));
        p.drawLine(QPointF(left + 0.8, 8.5), QPointF(left + 7.2, 8.5));
        p.drawLine(QPointF(left + 0.8, 22), QPointF(left + 7.2, 22));
    }
}

// icon_2: three blue claw streaks sweeping up to the right.
void drawClaws(QPainter& p) {
    const QPointF across(0.64, 0.77);
    for (const qreal shift : {-5.2, 0.0, 5.2}) {
        const QPointF start = QPointF(3, 17.5) + across * shift;
        const QPointF tip = QPointF(21.5, 3) + across * shift;
        QPainterPath streak;
        streak.moveTo(start);
        streak.quadTo(QPointF(7.5, 4.5) + across * shift, tip);
        streak.quadTo(QPointF(13.5, 11) + across * shift, start);
        streak.closeSubpath();
        QLinearGradient fill(start, tip);
        fill.setColorAt(0.0, QColor(20, 50, 170));
        fill.setColorAt(0.4, QColor(50, 140, 255));
        fill.setColorAt(1.0, QColor(215, 240, 255));
        p.setPen(outlinePen(QColor(10, 30, 110), 0.6));
        p.setBrush(fill);
        p.drawPath(streak);
    }
}

// icon_3: a green ball grenade with its curved lever and pin ring.
void drawGrenade(QPainter& p) {
    const QPointF centre(9.5, 13.5);
    QRadialGradient fill(centre, 7.5, centre + QPointF(-2.5, -2.5));
    fill.setColorAt(0.0, QColor(210, 255, 160));
    fill.setColorAt(0.4, QColor(70, 200, 50));
    fill.setColorAt(1.0, QColor(10, 80, 15));
    p.setPen(outlinePen(QColor(5, 45, 8)));
    p.setBrush(fill);
    p.drawEllipse(centre, 7.5, 7.5);

    // Fuse head on top.
    QLinearGradient neck(7, 0, 12, 0);
    neck.setColorAt(0.0, QColor(40, 110, 40));
    neck.setColorAt(0.5, QColor(170, 230, 150));
    neck.setColorAt(1.0, QColor(30, 90, 30));
    p.setBrush(neck);
    p.drawRect(QRectF(7, 3, 5, 3.5));

    // The lever runs from the fuse head down the right side.
    QPainterPath lever;
    lever.moveTo(11.5, 3.5);
    lever.cubicTo(16.5, 3.5, 19, 7, 18.5, 14.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(QColor(10, 60, 10), 3.0));
    p.drawPath(lever);
    p.setPen(outlinePen(QColor(140, 225, 110), 1.6));
    p.drawPath(lever);

    p.setPen(outlinePen(QColor(150, 220, 130), 1.1));
    p.drawEllipse(QPointF(4.5, 3.5), 2.2, 2.2);
}

// icon_4: three pale-cyan blades pointing left.
void drawBlades(QPainter& p) {
    for (const qreal y : {5.5, 13.0, 20.5}) {
        QPainterPath blade;
        blade.moveTo(1.5, y);
        blade.quadTo(10, y - 3.2, 19, y - 2.4);
        blade.lineTo(19, y + 2.4);
        blade.quadTo(10, y + 1.6, 1.5, y);
        blade.closeSubpath();
        QLinearGradient fill(0, y - 2.5, 0, y + 2.5);
        fill.setColorAt(0.0, QColor(235, 255, 255));
        fill.setColorAt(0.5, QColor(170, 240, 250));
        fill.setColorAt(1.0, QColor(70, 160, 180));
        p.setPen(outlinePen(QColor(40, 100, 115), 0.8));
        p.setBrush(fill);
        p.drawPath(blade);

        p.setBrush(QColor(110, 190, 205));
        p.drawRect(QRectF(19, y - 3.5, 2, 7));
        p.setBrush(QColor(60, 130, 145));
        p.drawRoundedRect(QRectF(21, y - 1.4, 6.5, 2.8), 1, 1);
    }
}

// icon_5: an orange-red rocket with fins, flying down to the right.
void drawRocket(QPainter& p) {
    p.translate(16, 15);
    p.rotate(std::atan2(26.0, 29.0) * 180.0 / std::numbers::pi);

    QPainterPath fins;
    fins.moveTo(-14, -6.8);
    fins.lineTo(-6, -2.5);
    fins.lineTo(-6, 2.5);
    fins.lineTo(-14, 6.8);
    fins.lineTo(-11.5, 0);
    fins.closeSubpath();
    p.setPen(outlinePen(QColor(80, 10, 0), 0.9));
    p.setBrush(QColor(175, 25, 5));
    p.drawPath(fins);

    QPainterPath body;
    body.moveTo(-12, -3.3);
    body.lineTo(7, -3.3);
    body.quadTo(13.5, -2, 16, 0);
    body.quadTo(13.5, 2, 7, 3.3);
    body.lineTo(-12, 3.3);
    body.closeSubpath();
    QLinearGradient fill(0, -3.5, 0, 3.5);
    fill.setColorAt(0.0, QColor(255, 200, 140));
    fill.setColorAt(0.35, QColor(255, 110, 40));
    fill.setColorAt(1.0, QColor(140, 20, 0));
    p.setBrush(fill);
    p.drawPath(body);

    // The middle fin, seen edge on.
    p.setPen(outlinePen(QColor(90, 10, 0), 1.4));
    p.drawLine(QPointF(-13, 0), QPointF(-6.5, 0));
    // Band behind the warhead.
    p.setPen(outlinePen(QColor(110, 20, 0), 1.0));
    p.drawLine(QPointF(6.5, -3.1), QPointF(6.5, 3.1));
}

// icon_6: a green chain running from the lower left to the upper right.
void drawChain(QPainter& p) {
    p.translate(16, 15.5);
    p.rotate(-44);
    const QColor dark(5, 50, 10);
    for (int i = -2; i <= 2; ++i) {
        const qreal x = i * 7.6;
        const bool faceOn = i % 2 == 0;
        QLinearGradient metal(0, -4, 0, 4);
        metal.setColorAt(0.0, QColor(190, 255, 160));
        metal.setColorAt(0.45, QColor(60, 190, 50));
        metal.setColorAt(1.0, QColor(15, 90, 20));
        if (faceOn) {
            QPainterPath ring;
            ring.addRoundedRect(QRectF(x - 5.8, -3.8, 11.6, 7.6), 3.8, 3.8);
            QPainterPath hole;
            hole.addRoundedRect(QRectF(x - 3.4, -1.4, 6.8, 2.8), 1.4, 1.4);
            p.setPen(outlinePen(dark, 0.8));
            p.setBrush(metal);
            p.drawPath(ring.subtracted(hole));
        } else {
            p.setPen(outlinePen(dark, 0.8));
            p.setBrush(metal);
            QLinearGradient edge(0, -1.8, 0, 1.8);
            edge.setColorAt(0.0, QColor(200, 255, 170));
            edge.setColorAt(0.5, QColor(80, 210, 60));
            edge.setColorAt(1.0, QColor(20, 100, 25));
            p.setBrush(edge);
            p.drawRoundedRect(QRectF(x - 5.8, -1.8, 11.6, 3.6), 1.8, 1.8);
        }
    }
}

// icon_7: a purple radiation trefoil in a ring.
void drawTrefoil(QPainter& p) {
    const QPointF centre(14, 13.5);
    p.translate(centre);
    QRadialGradient fill(QPointF(0, 0), 12, QPointF(-3, -4));
    fill.setColorAt(0.0, QColor(240, 190, 255));
    fill.setColorAt(0.5, QColor(170, 60, 240));
    fill.setColorAt(1.0, QColor(80, 10, 130));

    p.setPen(QPen(QBrush(fill), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 12.4, 12.4);

    p.setPen(outlinePen(QColor(45, 0, 80), 0.7));
    p.setBrush(fill);
    constexpr qreal kInner = 3.3;
    constexpr qreal kOuter = 9.8;
    for (const qreal middle : {90.0 + 60.0, 90.0 - 60.0, 270.0}) {
        QPainterPath blade;
        blade.moveTo(polar(kInner, middle - 30));
        blade.arcTo(QRectF(-kOuter, -kOuter, 2 * kOuter, 2 * kOuter), middle - 30, 60);
        blade.arcTo(QRectF(-kInner, -kInner, 2 * kInner, 2 * kInner), middle + 30, -60);
        blade.closeSubpath();
        p.drawPath(blade);
    }
    p.drawEllipse(QPointF(0, 0), 2.1, 2.1);
}

// icon_8: a cyan circular saw blade.
void drawSawBlade(QPainter& p) {
    p.translate(13.5, 13);
    constexpr int kTeeth = 14;
    constexpr qreal kStep = 360.0 / kTeeth;
    QPolygonF outline;
    for (int i = 0; i < kTeeth; ++i) {
        const qreal a = i * kStep;
        outline << polar(9.8, a) << polar(12.6, a + kStep * 0.8) << polar(10.2, a + kStep * 0.85);
    }
    QRadialGradient fill(QPointF(0, 0), 12.5, QPointF(-3, -4));
    fill.setColorAt(0.0, QColor(235, 255, 255));
    fill.setColorAt(0.45, QColor(70, 215, 230));
    fill.setColorAt(1.0, QColor(0, 105, 125));
    p.setPen(outlinePen(QColor(0, 60, 75), 0.8));
    p.setBrush(fill);
    p.drawPolygon(outline);

    // Expansion slots and the arbor hole.
    p.setPen(outlinePen(QColor(0, 80, 95), 1.0));
    for (int i = 0; i < 4; ++i) {
        const qreal a = 45 + i * 90;
        p.drawLine(polar(5.5, a), polar(8.5, a));
    }
    p.setBrush(QColor(20, 150, 170));
    p.drawEllipse(QPointF(0, 0), 3.8, 3.8);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(0, 0), 1.8, 1.8);
}

// w09, the dark matter gun, which no button shows: a black core in a
// violet swirl.
void drawDarkMatter(QPainter& p) {
    p.translate(15, 15);
    QRadialGradient halo(QPointF(0, 0), 14);
    halo.setColorAt(0.0, QColor(230, 200, 255));
    halo.setColorAt(0.45, QColor(150, 60, 230));
    halo.setColorAt(1.0, QColor(30, 0, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 0), 14, 14);
    for (int arm = 0; arm < 3; ++arm) {
        QPainterPath swirl;
        swirl.moveTo(polar(3, arm * 120.0));
        for (int step = 1; step <= 12; ++step)
            swirl.lineTo(polar(3 + step * 0.9, arm * 120.0 + step * 18.0));
        p.setPen(outlinePen(QColor(200, 150, 255), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(swirl);
    }
    p.setPen(outlinePen(QColor(120, 40, 200), 1.0));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
}

QImage render(const IconDesign& design) {
    QImage image(design.size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    design.draw(p);
    return image;
}

} // namespace

std::span<const ButtonIcon> buttonIcons() {
    static const std::array<IconDesign, 9> kDesigns{{
        {u"icon_0.bmp"_s, {28, 32}, drawComb, true},
        {u"icon_1.bmp"_s, {35, 28}, drawCells, true},
        {u"icon_2.bmp"_s, {25, 25}, drawClaws, true},
        {u"icon_3.bmp"_s, {21, 22}, drawGrenade, true},
        {u"icon_4.bmp"_s, {29, 26}, drawBlades, true},
        {u"icon_5.bmp"_s, {31, 28}, drawRocket, true},
        {u"icon_6.bmp"_s, {32, 31}, drawChain, true},
        {u"icon_7.bmp"_s, {28, 27}, drawTrefoil, true},
        {u"icon_8.bmp"_s, {27, 26}, drawSawBlade},
    }};
    static const std::array<ButtonIcon, 9> kIcons = [] {
        std::array<ButtonIcon, 9> icons;
        for (std::size_t i = 0; i < kDesigns.size(); ++i)
            icons[i] = {kDesigns[i].fileName, render(kDesigns[i]), kDesigns[i].jpegLook};
        return icons;
    }();
    return kIcons;
}

ButtonIcon gameIcon() {
    return {u"w09.png"_s, render({u"w09.png"_s, {30, 30}, drawDarkMatter})};
}

} // namespace hueloom::resources::generator
