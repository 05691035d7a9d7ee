#pragma once

// The program's one search for the game's installations, begun when the
// program starts. Everything that needs the game asks it: its
// installations() and installationsFound() are "the installations found".
// Outside Windows, each installation found becomes a drive of its own from
// q: on, which the drive list puts right after c:, at the position the
// browser windows open on, and which starts in the installation's q4base,
// where the configuration files are. Windows has real drives and maps
// nothing.

#include "game_folders/search.h"

#include <memory>

class QWidget;

namespace hueloom::app {

// Makes the search and maps what it finds onto drives; each window that
// lists the drives asks it again for the places that have not answered.
// The search is the program's until the returned object goes. It starts
// when asked.
std::unique_ptr<game_folders::InstallationSearch> makeGameSearch(game_folders::SearchSetup setup);

// The same, started at once.
std::unique_ptr<game_folders::InstallationSearch> startGameSearch(game_folders::SearchSetup setup);

// Starts the search once the window has painted for the first time, which
// needs nothing of it (at once without a window).
void startAfterFirstPaint(game_folders::InstallationSearch& search, QWidget* window);

} // namespace hueloom::app
