#pragma once

// The one reading of the caret codes: the game's bytes as it draws them,
// item by item, each glyph and icon in its colour with the bytes it came
// from. Every picture of a name reads this: the preview's panel and console
// line (drawn_text.h), and each place of the game, which lays the items out
// by its own rules.

#include "colour.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace hueloom::game_text {

enum class Surface {
    Game,    // every code applies
    Console, // only the colour digits apply
};

// Bytes [start, start + length) of the text read.
struct ByteSpan {
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const ByteSpan&, const ByteSpan&) = default;
};

struct DrawnItem {
    enum class Kind : std::uint8_t { Glyph, Icon };
    Kind kind = Kind::Glyph;
    unsigned char byte = 0;    // a glyph's byte
    std::array<char, 3> key{}; // an icon's key, as the code spells it
    Rgba colour;               // red, green and blue clamped to 0-1; the alpha given
    // A glyph's own byte; an icon's "^iKEY" (each repeat of it the same).
    ByteSpan source;
    // What a line that starts at this item carries over from the text
    // before it: the last code (a "^n" chain whole with the code it
    // repeats, an icon too), and the last that is no icon. Empty when none.
    ByteSpan lastCode;
    ByteSpan lastColour;

    QByteArrayView keyBytes() const { return {key.data(), qsizetype(key.size())}; }
};

// Whether the game draws an icon for the three bytes of its key.
using IconTest = std::function<bool(QByteArrayView key)>;

// The items of the text up to its first NUL, in the start colour (the
// place's own, which "^0" and "^r" go back to, its alpha kept throughout).
// Game: every code applies, and an icon is an item where drawsIcon says the
// game draws one. Console: only the colour digits and ":" apply, "^0" back
// to the start colour; every other code is hidden and changes nothing.
std::vector<DrawnItem> drawnItems(QByteArrayView text, Surface surface, Rgba startColour,
                                  const IconTest& drawsIcon = {});

// The text up to its first NUL with its codes removed, as team games show a
// name: every code goes whole, and a caret that starts no code stays while
// the byte after it goes, which can leave a live code ("^^1" gives "^1").
// droppedAfterCaret, when given, tells whether such a byte went.
QByteArray withoutCodes(QByteArrayView text, bool* droppedAfterCaret = nullptr);

} // namespace hueloom::game_text
