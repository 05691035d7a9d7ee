#pragma once

// The colour swatches: 20x20 single-colour GIF89a files, encoded here so that
// every swatch has exactly the same small layout (Qt writes no GIFs at all).

#include <QByteArray>
#include <QRgb>

namespace hueloom::resources::generator {

inline constexpr int kSwatchCount = 90;
inline constexpr int kSwatchSide = 20;

// The colour of swatch `index`: its code "^cRGB" has one digit per channel,
// the red digit is the column (index % 10) and the green and blue digits come
// from the row (index / 10). Digit d stands for the level 255 * d / 9.
QRgb swatchColour(int index);

// GIF89a: two-entry global table (the colour, then unused black), a graphic
// control extension without transparency, and one image of colour 0.
QByteArray swatchGif(QRgb colour);

} // namespace hueloom::resources::generator
