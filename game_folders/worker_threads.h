#pragma once

// Threads for work that reads the player's disk, which nobody waits for:
// the game-folder search's workers and the preview's font loader. One that
// is stuck on a dead drive or a hostile file is left to the end of the
// process, and the program still quits at once.

#include <functional>

namespace hueloom::game_folders {

// Runs the work on a thread of its own that nobody waits for. Throws
// std::system_error when no thread is to be had.
void startWorkerThread(std::function<void()> work);

} // namespace hueloom::game_folders
