#pragma once

// The one rule for "this folder is the game", shared by the search, the
// folder the player names ("Other folder…", --game) and the reader of the
// game's files: a game folder holds q4base, and its q4base holds the game's
// archives (*.pk4). A folder of the game's settings alone (the native
// port's ~/.quake4) holds q4base without archives. The player may name the
// game folder or its q4base. Windows, and Wine for the Windows game, ignore
// the case of a name, so q4base is found in any case.

#include <QString>

namespace hueloom::game_folders {

struct GameFolder {
    QString folder; // the game folder; empty when none holds q4base
    QString q4base; // its q4base, spelt as on the disk
    bool archives = false;
    // Why the folder named is not the game, for the player: a clause that
    // names the folder, without a full stop; empty when it is.
    QString problem;

    bool isTheGame() const { return problem.isEmpty(); }
};

// The folder named, taken as the game folder or its q4base.
GameFolder findGameFolder(const QString& named);

// Whether a q4base folder holds any of the game's archives.
bool holdsArchives(const QString& q4base);

} // namespace hueloom::game_folders
