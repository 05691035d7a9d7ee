#pragma once

// Where the game's console puts each character of a printed name: a grid
// of 78 columns, one character a cell, each in its colour. The console's
// row of the preview draws these cells in the console's own characters.

#include "colour.h"

#include <vector>

namespace hueloom::game_text {

class EncodedName;

inline constexpr int kConsoleColumns = 78;
inline constexpr int kConsoleTabColumns = 4;

struct ConsoleCell {
    int row = 0;
    int column = 0;
    unsigned char byte = 0; // the character, as the game's byte
    Rgb colour;

    friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The cells the name fills, in the order first written. A line wraps past
// column 78; a tab moves to the next multiple of 4 columns and writes
// nothing; a line feed starts a new line and a carriage return goes back to
// column 0 of the same line, where the characters after it take the place
// of those before. Only the colour digits apply (drawnPieces' Console).
std::vector<ConsoleCell> consoleCells(const EncodedName& name);

} // namespace hueloom::game_text
