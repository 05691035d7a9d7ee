// The colours the places' tests expect: the canvas's background and a
// colour blended over what is under it, as the places blend.

#pragma once

#include <QColor>

#include <cmath>

inline constexpr QRgb kBackground = 0xff101418;

// The colour at alpha over what is under it, rounded as the places round.
inline QRgb over(QRgb colour, float alpha, QRgb under) {
    const int a = 255 * int(std::lround(alpha * 255));
    const int keep = 255 * 255 - a;
    const auto mix = [&](int top, int below) {
        return (top * a + below * keep + 255 * 255 / 2) / (255 * 255);
    };
    return qRgb(mix(qRed(colour), qRed(under)), mix(qGreen(colour), qGreen(under)),
                mix(qBlue(colour), qBlue(under)));
}
