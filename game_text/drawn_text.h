#pragma once

// What the game draws for a name: the coloured runs of characters and the
// pictures, on a surface of the game (scoreboard, chat, HUD) or in its
// console, and the two counts the game and the bind line care about.

#include "colour.h"
#include "drawn_items.h"

#include <QString>

#include <vector>

namespace hueloom::game_text {

class EncodedName;

struct Piece {
    enum class Kind { Text, Icon };
    Kind kind = Kind::Text;
    QString text; // the characters as the game draws them ("?" for a character it lacks),
                  // or the icon's key
    Rgb colour;   // as drawn, each channel clamped to 0-1
    // The part of the name the piece comes from: from its first character to
    // its last, codes in between included; an icon's whole "^iKEY".
    int sourceStart = 0;
    int sourceLength = 0;

    friend bool operator==(const Piece&, const Piece&) = default;
};

// Consecutive characters of one colour make one Text piece; an icon that
// nothing defines draws nothing (by default, one the game's own files do not
// define, icons.h). The game reads the name up to a NUL, so nothing after
// one is drawn.
//
// Game: the text starts in defaultColour (the colour of the place: white on
// the scoreboard) and "^0", "^r" and "^R" go back to it.
// Console: the text starts in the console's orange and "^0" goes back to it;
// every other code is hidden and changes nothing; defaultColour is not used.
std::vector<Piece> drawnPieces(const EncodedName& name, Surface surface, Rgb defaultColour = kWhite,
                               const IconTest& drawsIcon = {});
std::vector<Piece> drawnPieces(const QString& name, Surface surface, Rgb defaultColour = kWhite,
                               const IconTest& drawsIcon = {});

// Characters the game shows: every byte it reads that is not part of a code
// nor a line break.
int visibleLength(const QString& name);

// Bytes the name takes in the bind line: one per character (Windows-1252).
int bindBytes(const QString& name);

} // namespace hueloom::game_text
