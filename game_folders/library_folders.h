#pragma once

// Steam's list of its game libraries, steamapps/libraryfolders.vdf, a file in
// Valve's KeyValues text format. Two layouts are in use: the older one names
// each extra library directly ("1" "/mnt/games/SteamLibrary"), the newer one
// gives every library, Steam's own folder first, a block with a "path" in it.

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace hueloom::game_folders {

// The libraries' folders in the order the file lists them, escapes undone
// ("D:\\Games" is D:\Games). Whatever cannot be read as the list gives
// nothing; a file cut short gives the libraries before the cut.
std::vector<QString> libraryFolders(QByteArrayView vdf);

} // namespace hueloom::game_folders
