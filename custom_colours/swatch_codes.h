#pragma once

// The 90 custom colour codes of the swatch grid: "^c" and three decimal
// digits for red, green and blue. Red rises with the column; each row fixes
// green and blue.

#include <QString>

#include <cstdint>

namespace hueloom::custom_colours {

inline constexpr int kSwatchColumns = 10;
inline constexpr int kSwatchRows = 9;
inline constexpr int kSwatchCount = kSwatchColumns * kSwatchRows;

struct SwatchDigits {
    int red;
    int green;
    int blue;
};

SwatchDigits swatchDigits(int index);

// The code a swatch appends; an index outside the grid is an error.
QString customColourCode(std::int16_t index);

// The 8-bit level a code digit stands for: round(255 * digit / 9).
constexpr int digitLevel(int digit) {
    return (510 * digit + 9) / 18;
}

// The swatch's colour as 0xRRGGBB.
std::uint32_t swatchColour(int index);

} // namespace hueloom::custom_colours
