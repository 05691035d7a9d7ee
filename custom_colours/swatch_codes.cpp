#include "swatch_codes.h"

#include <stdexcept>
#include <string>

namespace hueloom::custom_colours {

void refuseSwatchIndex(int index) {
    throw std::out_of_range("cmdCustomColors has no member " + std::to_string(index));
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
