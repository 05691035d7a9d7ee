#pragma once

// Words for what the game draws, for a screen reader: "Vex in red, tor in
// white, a rocket launcher icon".

#include "game_text/colour.h"
#include "game_text/drawn_text.h"

#include <QString>

#include <vector>

namespace hueloom::ingame_preview {

// The everyday name of the nearest of a few well-known colours.
QString colourWord(game_text::Rgb colour);

QString readAloud(const std::vector<game_text::Piece>& pieces);

} // namespace hueloom::ingame_preview
