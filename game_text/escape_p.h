#pragma once

// Where a caret code starts and how long it is, by the game's own test
// (idStr::IsEscape in the Quake 4 SDK's idlib/Str.cpp). Every rule that reads
// a name walks it with this.

#include "encoded_name_p.h"

namespace hueloom::game_text {

enum class EscapeType {
    None,
    ColourIndex, // ^0-^9, ^:
    Colour,      // ^+, ^-, ^cRGB
    Icon,        // ^iKEY
    Command,     // ^r, ^R, ^nD
};

struct Escape {
    int length = 0;
    EscapeType type = EscapeType::None;
};

// The code at byte i, or length 0 when the bytes there are drawn as text:
// "^^" is never a code, and "^c", "^i" and "^n" need all their bytes before
// the end (a NUL ends the game's string).
Escape escapeAt(const EncodedName& name, qsizetype i);

// The characters that can follow "^" to make a code (when enough bytes follow).
bool isEscapeSelector(char byte);

} // namespace hueloom::game_text
