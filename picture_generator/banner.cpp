#include "banner.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Qt::StringLiterals;

namespace hueloom::resources::generator {

namespace {

struct Eye {
    QPointF centre;
    qreal tilt; // degrees, the inner corner sits lower
};

constexpr qreal kFaceMiddle = 945;
const Eye kLeftEye{{835, 112}, 9};
const Eye kRightEye{{1055, 112}, -9};

// Integer hash to [0, 1), so the skin is the same on every run.
double hash01(int x, int y, int salt) {
    quint32 h = quint32(x) * 0x8da6b343u ^ quint32(y) * 0xd8163841u ^ quint32(salt) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return double(h & 0xffffff) / double(0x1000000);
}

double smooth(double t) {
    return t * t * (3 - 2 * t);
}

// Value noise in [0, 1) on a lattice of the given cell size.
double valueNoise(double x, double y, double cell, int salt) {
    const double fx = x / cell;
    const double fy = y / cell;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    const double tx = smooth(fx - ix);
    const double ty = smooth(fy - iy);
    const double top = std::lerp(hash01(ix, iy, salt), hash01(ix + 1, iy, salt), tx);
    const double bottom = std::lerp(hash01(ix, iy + 1, salt), hash01(ix + 1, iy + 1, salt), tx);
    return std::lerp(top, bottom, ty);
}

double fractalNoise(double x, double y, double cell, int salt) {
    double sum = 0;
    double weight = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += weight * valueNoise(x, y, cell, salt + octave);
        cell /= 2;
        weight /= 2;
    }
    return sum / 0.9375;
}

// Scales: every cell of a jittered grid becomes a dome, lowest at the borders
// between neighbouring cells (the gap between the nearest two cell points).
double scaleDome(double x, double y, double cell) {
    const int cx = int(std::floor(x / cell));
    const int cy = int(std::floor(y / cell));
    double nearest = 1e9;
    double second = 1e9;
    for (int j = cy - 1; j <= cy + 1; ++j) {
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const double px = (i + 0.15 + 0.7 * hash01(i, j, 11)) * cell;
            const double py = (j + 0.15 + 0.7 * hash01(i, j, 12)) * cell;
            const double d = std::hypot(x - px, y - py);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return smooth(std::min(1.0, (second - nearest) / (0.5 * cell)));
}

double bump(double x, double y, double cx, double cy, double sx, double sy, double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    const double dx = x - cx;
    const double dy = y - cy;
    const double u = (dx * std::cos(r) + dy * std::sin(r)) / sx;
    const double v = (-dx * std::sin(r) + dy * std::cos(r)) / sy;
    return std::exp(-(u * u + v * v));
}

// Height of the face in pixels: brows, sockets, the bridge of the nose and
// cheekbones, with scales on top.
double faceHeight(double x, double y) {
    double h = 0;
    for (const Eye& eye : {kLeftEye, kRightEye}) {
        const double side = eye.centre.x() < kFaceMiddle ? -1 : 1;
        const double ex = eye.centre.x();
        const double ey = eye.centre.y();
        h += 34 * bump(x, y, ex + side * 15, ey - 48, 105, 24, eye.tilt * 1.6);
        h -= 22 * bump(x, y, ex, ey, 80, 38, eye.tilt);
        h += 20 * bump(x, y, ex - side * 10, ey + 85, 95, 40, -eye.tilt);
    }
    h += 30 * bump(x, y, kFaceMiddle, 200, 48, 110, 0);
    h -= 18 * bump(x, y, kFaceMiddle, 40, 30, 60, 0); // furrow between the brows

    // Warp the scale grid a little so the cells are not in rows.
    const double wx = x + 10 * (valueNoise(x, y, 40, 21) - 0.5);
    const double wy = y + 10 * (valueNoise(x, y, 40, 22) - 0.5);
    h += 1.0 * scaleDome(wx, wy, 11);
    h += 4.0 * fractalNoise(x, y, 70, 31);
    return h;
}

QImage skinPicture() {
    const int w = kBannerWidth;
    const int h = kBannerHeight;
    std::vector<double> height(std::size_t(w + 2) * std::size_t(h + 2));
    const auto at = [&](int x, int y) -> double& {
        return height[std::size_t(y + 1) * std::size_t(w + 2) + std::size_t(x + 1)];
    };
    for (int y = -1; y <= h; ++y) {
        for (int x = -1; x <= w; ++x)
            at(x, y) = faceHeight(x, y);
    }

    struct Vec {
        double x, y, z;
    };
    const auto normalised = [](Vec v) {
        const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return Vec{v.x / n, v.y / n, v.z / n};
    };
    const auto dot = [](Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const Vec keyLight = normalised({-0.2, -0.9, 0.45}); // a cold light from above

    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const Vec normal = normalised(
                {-(at(x + 1, y) - at(x - 1, y)) / 2, -(at(x, y + 1) - at(x, y - 1)) / 2, 1});
            const double surface = at(x, y);

            // Olive-brown hide, mottled.
            const double mottle = 0.75 + 0.5 * fractalNoise(x, y, 90, 41);
            std::array<double, 3> albedo{0.28 * mottle, 0.27 * mottle, 0.16 * mottle};

            const double key = std::pow(std::max(0.0, dot(normal, keyLight)), 2);
            std::array<double, 3> light{0.01 + 0.20 * key, 0.01 + 0.23 * key, 0.012 + 0.28 * key};

            // The eyes light the skin around them.
            for (const Eye& eye : {kLeftEye, kRightEye}) {
                const Vec toEye{eye.centre.x() - x, eye.centre.y() - y, 28 - surface * 0.5};
                const double distance = std::sqrt(dot(toEye, toEye));
                const double facing = std::max(0.0, dot(normal, normalised(toEye)));
                const double fall = 1.0 / (1.0 + std::pow(distance / 70.0, 2));
                light[0] += 1.9 * facing * fall;
                light[1] += 0.85 * facing * fall;
                light[2] += 0.18 * facing * fall;
            }

            // Wet sheen on the tops of the scales.
            const Vec halfway = normalised({keyLight.x, keyLight.y, keyLight.z + 1});
            const double sheen = 0.10 * std::pow(std::max(0.0, dot(normal, halfway)), 24);

            // The face falls away into the dark towards the left.
            const double dx = (x - kFaceMiddle) / 430.0;
            const double dy = (y - 110) / 230.0;
            const double vignette = 0.05 + 0.95 * std::exp(-(dx * dx + dy * dy));

            std::array<int, 3> rgb{};
            for (int c = 0; c < 3; ++c) {
                const double linear = (albedo[c] * light[c] + sheen) * vignette;
                rgb[c] = std::clamp(int(std::lround(255 * std::pow(linear, 1 / 2.2))), 0, 255);
            }
            line[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
    return image;
}

// Three passes of a box blur on a premultiplied image, close to a Gaussian.
QImage blurred(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    const auto pass = [&](bool horizontal) {
        const int lines = horizontal ? h : w;
        const int length = horizontal ? w : h;
        for (int line = 0; line < lines; ++line) {
            const auto at = [&](int i) -> QRgb& {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
            };
            std::vector<QRgb> copy(static_cast<std::size_t>(length));
            for (int i = 0; i < length; ++i)
                copy[std::size_t(i)] = at(i);
            int a = 0, r = 0, g = 0, b = 0;
            const auto add = [&](int i, int sign) {
                const QRgb c = copy[std::size_t(std::clamp(i, 0, length - 1))];
                a += sign * qAlpha(c);
                r += sign * qRed(c);
                g += sign * qGreen(c);
                b += sign * qBlue(c);
            };
            for (int i = -radius; i <= radius; ++i)
                add(i, 1);
            const int n = 2 * radius + 1;
            for (int i = 0; i < length; ++i) {
                at(i) = qRgba(r / n, g / n, b / n, a / n);
                add(i - radius, -1);
                add(i + radius + 1, 1);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return image;
}

QPainterPath eyePath(const Eye& eye) {
    QPainterPath shape;
    shape.moveTo(-55, 0);
    shape.cubicTo(-25, -34, 30, -30, 55, -4);
    shape.cubicTo(30, 22, -25, 24, -55, 0);
    shape.closeSubpath();
    QTransform placement;
    placement.translate(eye.centre.x(), eye.centre.y());
    placement.rotate(eye.tilt);
    if (eye.centre.x() > kFaceMiddle)
        placement.scale(-1, 1); // the outer corner lifts on both sides
    return placement.map(shape);
}

QImage transparentLayer() {
    QImage layer(kBannerWidth, kBannerHeight, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

void paintEye(QPainter& p, const Eye& eye) {
    const QPainterPath shape = eyePath(eye);

    // Lids: a dark rim of skin.
    p.setPen(QPen(QColor(22, 12, 6), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    QRadialGradient iris(eye.centre, 56, eye.centre + QPointF(0, -4));
    iris.setColorAt(0.0, QColor(255, 250, 190));
    iris.setColorAt(0.25, QColor(255, 215, 80));
    iris.setColorAt(0.6, QColor(255, 140, 10));
    iris.setColorAt(1.0, QColor(150, 45, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawPath(shape);

    p.save();
    p.setClipPath(shape);
    // Fine streaks in the iris, out from the pupil.
    p.setPen(QPen(QColor(170, 60, 0, 90), 1.2));
    for (int i = 0; i < 36; ++i) {
        const qreal a = i * 10 * std::numbers::pi / 180;
        const QPointF dir(std::cos(a), std::sin(a) * 0.7);
        p.drawLine(eye.centre + dir * 14, eye.centre + dir * 56);
    }
    // Slit pupil.
    QPainterPath pupil;
    pupil.moveTo(eye.centre + QPointF(0, -30));
    pupil.quadTo(eye.centre + QPointF(9, 0), eye.centre + QPointF(0, 30));
    pupil.quadTo(eye.centre + QPointF(-9, 0), eye.centre + QPointF(0, -30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 4, 0));
    p.drawPath(pupil);
    // The upper lid shades the top of the eye.
    QLinearGradient lid(0, eye.centre.y() - 25, 0, eye.centre.y() + 4);
    lid.setColorAt(0.0, QColor(40, 10, 0, 210));
    lid.setColorAt(1.0, QColor(40, 10, 0, 0));
    p.setBrush(lid);
    p.drawRect(shape.boundingRect());
    p.restore();

    // Wet highlight.
    p.setBrush(QColor(255, 255, 235, 230));
    p.drawEllipse(eye.centre + QPointF(-14, -9), 5, 3.5);
}

void paintEyes(QPainter& p) {
    // Deep sockets round the eyes.
    QImage sockets = transparentLayer();
    {
        QPainter s(&sockets);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(Qt::NoPen);
        s.setBrush(QColor(0, 0, 0, 200));
        for (const Eye& eye : {kLeftEye, kRightEye}) {
            s.drawPath(eyePath(eye));
            s.drawPath(QTransform()
                           .translate(eye.centre.x(), eye.centre.y())
                           .scale(1.25, 1.6)
                           .translate(-eye.centre.x(), -eye.centre.y())
                           .map(eyePath(eye)));
        }
    }
    p.drawImage(0, 0, blurred(sockets, 6));

    // Amber light spilling over the skin.
    QImage halo = transparentLayer();
    {
        QPainter g(&halo);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        for (const Eye& eye : {kLeftEye, kRightEye}) {
            QRadialGradient glow(eye.centre, 140);
            glow.setColorAt(0.0, QColor(255, 140, 20, 150));
            glow.setColorAt(0.35, QColor(200, 80, 10, 60));
            glow.setColorAt(1.0, QColor(120, 40, 0, 0));
            g.setBrush(glow);
            g.drawEllipse(eye.centre, 140, 140);
        }
    }
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.drawImage(0, 0, halo);
    p.restore();

    QImage eyes = transparentLayer();
    {
        QPainter e(&eyes);
        e.setRenderHint(QPainter::Antialiasing);
        for (const Eye& eye : {kLeftEye, kRightEye})
            paintEye(e, eye);
    }
    p.drawImage(0, 0, eyes);

    // Bloom: the bright eyes bleed light over their own rims.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.drawImage(0, 0, blurred(eyes, 5));
    p.restore();
}

QPainterPath titlePath() {
    QFont font;
    font.setFamilies({u"URW Bookman"_s, u"DejaVu Serif"_s, u"Liberation Serif"_s});
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(100);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);

    QPainterPath path;
    path.addText(0, 0, font, u"Hueloom"_s);
    // Fit the title into the left two thirds, leaving a margin all round.
    const QRectF box = path.boundingRect();
    const QRectF target(34, 30, 720, 168);
    const qreal scale = std::min(target.width() / box.width(), target.height() / box.height());
    QTransform fit;
    fit.translate(target.center().x(), target.center().y());
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.center().y());
    return fit.map(path).simplified();
}

void paintTitle(QPainter& p) {
    const QPainterPath title = titlePath();
    const QRectF box = title.boundingRect();

    // Soft black shadow below and to the right.
    QImage shadow(kBannerWidth, kBannerHeight, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(QPen(Qt::black, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        s.setBrush(Qt::black);
        s.drawPath(title.translated(7, 8));
    }
    p.drawImage(0, 0, blurred(shadow, 5));

    // Red outline: a dark rim outside a bright red band.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 0, 0), 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(title);
    QLinearGradient red(0, box.top(), 0, box.bottom());
    red.setColorAt(0.0, QColor(255, 90, 70));
    red.setColorAt(0.5, QColor(220, 20, 15));
    red.setColorAt(1.0, QColor(150, 0, 0));
    p.setPen(QPen(QBrush(red), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(title);

    // Chrome: bright sky above a dark horizon line, lighter ground below.
    QLinearGradient chrome(0, box.top(), 0, box.bottom());
    chrome.setColorAt(0.00, QColor(250, 250, 252));
    chrome.setColorAt(0.25, QColor(200, 204, 210));
    chrome.setColorAt(0.50, QColor(120, 124, 130));
    chrome.setColorAt(0.53, QColor(45, 45, 50));
    chrome.setColorAt(0.60, QColor(95, 95, 100));
    chrome.setColorAt(0.80, QColor(190, 190, 195));
    chrome.setColorAt(1.00, QColor(235, 235, 238));
    p.setPen(Qt::NoPen);
    p.setBrush(chrome);
    p.drawPath(title);

    // A bevel: light catches the upper left of every stroke.
    p.save();
    p.setClipPath(title);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 3));
    p.drawPath(title.translated(2, 2));
    p.setPen(QPen(QColor(0, 0, 0, 110), 3));
    p.drawPath(title.translated(-2, -2));
    p.restore();
}

} // namespace

QImage bannerPicture() {
    QImage image(kBannerWidth, kBannerHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, skinPicture());
    paintEyes(p);
    paintTitle(p);
    p.end();
    return image;
}

} // namespace hueloom::resources::generator
