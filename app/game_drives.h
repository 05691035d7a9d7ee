#pragma once

// The game's folders as drives of their own. Each Quake 4 installation found
// becomes a drive from q: on, which the drive list puts right after c:, at
// the position the browser windows open on, and which starts in the
// installation's q4base, where the configuration files are.

namespace hueloom::game_folders {
struct Environment;
}

namespace hueloom::app {

// Maps the installations found in this environment onto drives. They are
// looked for once, when a browser window first lists the drives, so that the
// program starts as fast as before. Windows has real drives and maps nothing.
void mapGameFolders(const game_folders::Environment& environment);

} // namespace hueloom::app
