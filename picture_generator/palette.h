#pragma once

// Reduction of a full-colour picture to a 256-colour palette image: a
// median-cut palette refined by a few k-means passes, then a nearest-colour
// mapping with optional Floyd-Steinberg error diffusion. Qt's own conversion
// to Format_Indexed8 falls back to a fixed colour cube, which bands badly on
// the dark gradients of the banner.

#include <QImage>
#include <QList>
#include <QRgb>

namespace hueloom::resources::generator {

enum class PixelFilter { All, OpaqueOnly };
enum class Dither { None, FloydSteinberg };

// At most maxColours entries; `reserved` come first and are kept as they are.
// OpaqueOnly ignores pixels whose alpha is below one half.
QList<QRgb> medianCutPalette(const QImage& image, int maxColours, const QList<QRgb>& reserved,
                             PixelFilter filter);

// Pixels whose alpha is below one half get transparentIndex when it is not
// negative, and then take no part in the error diffusion.
QImage toIndexed8(const QImage& image, const QList<QRgb>& palette, Dither dither,
                  int transparentIndex = -1);

} // namespace hueloom::resources::generator
