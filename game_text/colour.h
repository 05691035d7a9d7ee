#pragma once

// Colours as the game computes them: red, green and blue from 0 to 1, and
// the game's table of colour codes.

namespace hueloom::game_text {

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour as a place draws text: red, green and blue, and the place's
// alpha, which no code changes.
struct Rgba {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The game works in single-precision floats (0.11111111 for a ninth, 0.1
// steps for "^+"), so colours from different routes agree only this closely.
inline constexpr float kColourTolerance = 1e-4f;
bool nearlyEqual(Rgb a, Rgb b, float tolerance = kColourTolerance);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{1, 0, 0};
inline constexpr Rgb kGreen{0, 1, 0};
inline constexpr Rgb kYellow{1, 1, 0};
inline constexpr Rgb kBlue{0, 0, 1};
inline constexpr Rgb kCyan{0, 1, 1};
inline constexpr Rgb kMagenta{1, 0, 1};
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kGrey{0.5f, 0.5f, 0.5f};
// The console's own colour, code "^:".
inline constexpr Rgb kConsoleOrange{0.94f, 0.62f, 0.05f};

// The colour table's entry for index & 15: 1-9 the digit codes, 10 the
// console's orange, 0 and 11-15 black. A code's character picks its entry
// by its low four bits ('1' is 0x31, ':' is 0x3A).
Rgb colourForIndex(int index);

} // namespace hueloom::game_text
