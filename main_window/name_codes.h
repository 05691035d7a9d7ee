#pragma once

// The caret codes the main window's buttons append to the player name.

#include <QString>

#include <cstdint>

namespace hueloom::main_window {

// The code of a member of the colour button group. The group has no member
// 6; member 9 sits between 5 and 7 on screen and appends "^6".
QString colourCode(std::int16_t index);

// The code of a member of the picture-icon group: member k appends the code
// ending in k + 1, the last member (8) "^Iw00".
QString iconCode(std::int16_t index);

inline constexpr auto kGradientLighterCode = "^+";
inline constexpr auto kGradientDarkerCode = "^-";

} // namespace hueloom::main_window
