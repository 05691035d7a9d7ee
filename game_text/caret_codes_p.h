#pragma once

// Which bytes after a caret make a code, and how many bytes the code takes.
// The codes, their lengths and their effects are described in the game's
// behaviour notes (section 1 of the rules we keep beside the project).

#include <QByteArrayView>

#include <cstdint>

namespace hueloom::game_text {

enum class CodeKind : std::uint8_t {
    None,         // the caret is drawn as it is
    ColourDigit,  // ^0-^9 and ^: pick a colour from the game's table
    Reset,        // ^r, ^R: back to the place's own text colour
    Brighter,     // ^+
    Darker,       // ^-
    CustomColour, // ^cRGB
    Icon,         // ^iKEY
    Repeat,       // ^nD: the next code, D times
};

struct CodeShape {
    CodeKind kind = CodeKind::None;
    int length = 0; // bytes, the caret included
};

// What a caret followed by this byte starts, if enough bytes follow it.
CodeShape codeShapeAfterCaret(char selector);

// The code that starts at byte i of the text, or a shape of length 0 when
// the bytes there are drawn as text. A code needs all its bytes before the
// end of the text or a NUL, whichever comes first.
CodeShape codeAt(QByteArrayView text, qsizetype i);

} // namespace hueloom::game_text
