#pragma once

// The about-box banner: a dark close-up of a creature's face with two glowing
// amber eyes, and the program's name in chrome letters outlined in red.

#include <QImage>

namespace hueloom::resources::generator {

inline constexpr int kBannerWidth = 1167;
inline constexpr int kBannerHeight = 233;

// The full-colour picture (Format_RGB32), before it is reduced to a palette.
QImage bannerPicture();

} // namespace hueloom::resources::generator
