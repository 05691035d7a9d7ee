#pragma once

// Findings as the player reads them: each sentence once, however often it
// applies, with how often.

#include "findings.h"

#include <QStringList>

#include <vector>

namespace hueloom::game_text {

// One line per distinct sentence, in the order first found; a sentence
// found at several places of the name is said once and says how often. A
// sentence already in `said` is left out, and the new ones are added to it.
QStringList findingLines(const std::vector<Finding>& findings, QStringList& said);

} // namespace hueloom::game_text
