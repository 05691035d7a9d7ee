#pragma once

// For tests: the processes gameIsRunning() sees, made up.

#include "running_game.h"

namespace hueloom::running_game {

// Replaces where gameIsRunning() reads the processes from; an empty source
// restores the system's. Returns the source that was in place.
ProcessSource setProcessSource(ProcessSource source);

} // namespace hueloom::running_game
