#pragma once

// The game-folder search's worker threads. A search never waits for its
// workers: one that is stuck on a dead drive is left to the end of the
// process, and the program still quits at once.

#include <functional>

namespace hueloom::game_folders {

// Runs the work on a thread of its own that nobody waits for. Throws
// std::system_error when no thread is to be had.
void startWorkerThread(std::function<void()> work);

} // namespace hueloom::game_folders
