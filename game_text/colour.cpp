#include "colour.h"

#include <array>
#include <cmath>

namespace hueloom::game_text {

namespace {

constexpr std::array<Rgb, 16> kColourTable{
    kBlack, kRed,   kGreen,         kYellow, kBlue,  kCyan,  kMagenta, kWhite,
    kGrey,  kBlack, kConsoleOrange, kBlack,  kBlack, kBlack, kBlack,   kBlack,
};

} // namespace

bool nearlyEqual(Rgb a, Rgb b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb colourForIndex(int index) {
    return kColourTable[std::size_t(index & 15)];
}

} // namespace hueloom::game_text
