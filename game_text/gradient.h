#pragma once

// Colour gradients over a name in the game's 1000 custom colours ("^cRGB",
// each digit 0-9): the colours are spread evenly in OKLab, where equal steps
// look equal, and each letter takes the nearest colour the game can show.

#include "colour.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace hueloom::game_text {

class EncodedName;

struct Level3 {
    int r = 0;
    int g = 0;
    int b = 0;

    friend bool operator==(const Level3&, const Level3&) = default;
};

// "900" for {9, 0, 0}.
QString levelCode(Level3 level);
// Three digits, nothing else; nullopt otherwise.
std::optional<Level3> parseLevel(QStringView text);

// The colour the game draws for "^cRGB" with these digits.
Rgb levelColour(Level3 level);

// The colours of `letters` letters from `from` to `to` (through `via` at the
// middle when given): letter i sits at t = i / (letters - 1), its colour is
// interpolated in OKLab (the digits read as sRGB round(255 * d / 9)) and
// rounded to the nearest custom colour in OKLab. The first and last letters
// get exactly `from` and `to`; a single letter gets `from`.
std::vector<Level3> gradientLevels(int letters, Level3 from, std::optional<Level3> via, Level3 to);

// The name with its colour codes (^0-^9, ^:, ^cRGB, ^+, ^-, ^r, ^R) taken out
// and its letters coloured by gradientLevels. Blanks keep the current colour
// and take no code; icons and all other characters stay, in order ("^^" and
// a caret the game draws are letters like any other). A "^nD" stays only
// right before an icon, the one thing it still repeats. Codes are the
// shortest: none where a letter has the colour before it, "^1"-"^7" and "^9"
// where the game's colour table has exactly that colour, else "^cRGB". The
// one exception: after a caret the game draws, a letter that can follow "^"
// in a code always gets its code, so the two never join into a code. Half a
// surrogate pair becomes U+FFFD. Applying the gradient to its own result
// gives the same name again.
// With `bytes`, also the bytes the result takes in the bind line.
QString applyGradient(const EncodedName& name, Level3 from, std::optional<Level3> via, Level3 to,
                      qsizetype* bytes = nullptr);
QString applyGradient(const QString& name, Level3 from, std::optional<Level3> via, Level3 to);

} // namespace hueloom::game_text
