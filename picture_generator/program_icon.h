#pragma once

// The program icon: red metallic initials "VH" with a black shadow, standing in
// front of a green horned emblem on a transparent background.

#include <QImage>

namespace hueloom::resources::generator {

// Format_ARGB32 image of size x size pixels.
QImage programIcon(int size);

} // namespace hueloom::resources::generator
