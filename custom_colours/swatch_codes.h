#pragma once

// The 90 custom colour codes of the swatch grid: "^c" and three decimal
// digits for red, green and blue. Red rises with the column; each row fixes
// green and blue.

#include <QString>

#include <array>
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

// Each row fixes green and blue; top to bottom.
struct SwatchRow {
    int green;
    int blue;
};
inline constexpr std::array<SwatchRow, kSwatchRows> kSwatchRowDigits{{
    {0, 0},
    {3, 0},
    {5, 0},
    {8, 0},
    {9, 9},
    {6, 7},
    {5, 6},
    {4, 5},
    {1, 4},
}};

// Throws std::out_of_range naming the index.
[[noreturn]] void refuseSwatchIndex(int index);

// The three digits of a swatch's code; an index outside the grid is an
// error. Usable at compile time, where the designs build their texts.
constexpr SwatchDigits swatchDigits(int index) {
    if (index < 0 || index >= kSwatchCount)
        refuseSwatchIndex(index);
    const SwatchRow row = kSwatchRowDigits[std::size_t(index / kSwatchColumns)];
    return {index % kSwatchColumns, row.green, row.blue};
}

// The code a swatch appends; an index outside the grid is an error.
QString customColourCode(std::int16_t index);

// The 8-bit level a code digit stands for: round(255 * digit / 9).
constexpr int digitLevel(int digit) {
    return (510 * digit + 9) / 18;
}

// The swatch's colour as 0xRRGGBB.
std::uint32_t swatchColour(int index);

} // namespace hueloom::custom_colours
