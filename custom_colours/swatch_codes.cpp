#include "swatch_codes.h"

#include <array>
#include <stdexcept>
#include <string>

namespace hueloom::custom_colours {

namespace {

struct RowDigits {
    int green;
    int blue;
};

constexpr std::array<RowDigits, kSwatchRows> kRows{{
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

} // namespace

SwatchDigits swatchDigits(int index) {
    if (index < 0 || index >= kSwatchCount)
        throw std::out_of_range("cmdCustomColors has no member " + std::to_string(index));
    const RowDigits row = kRows[std::size_t(index / kSwatchColumns)];
    return {index % kSwatchColumns, row.green, row.blue};
}

QString customColourCode(std::int16_t index) {
    const SwatchDigits digits = swatchDigits(index);
    return QStringLiteral("^c%1%2%3").arg(digits.red).arg(digits.green).arg(digits.blue);
}

std::uint32_t swatchColour(int index) {
    const SwatchDigits digits = swatchDigits(index);
    return std::uint32_t(digitLevel(digits.red)) << 16 |
           std::uint32_t(digitLevel(digits.green)) << 8 | std::uint32_t(digitLevel(digits.blue));
}

} // namespace hueloom::custom_colours
