#pragma once

// Where Quake 4 keeps its files on Linux and other POSIX systems, and how the
// program names what it finds there. A game folder is a folder holding the
// game's q4base, where Quake4Config.cfg and autoexec.cfg live. Only these
// places are looked at; nothing scans the disk.

#include <QString>

#include <cstdint>
#include <vector>

namespace hueloom::game_folders {

// Where an installation came from; it decides the installation's name.
enum class Store : std::uint8_t { Native, Steam, Wine };

// What the places depend on, passed in so that tests never meet the real
// home folder.
struct Environment {
    QString home;
    QString winePrefix; // $WINEPREFIX; empty when unset
};

// The running program's environment: $HOME and $WINEPREFIX.
Environment currentEnvironment();

// A folder that is a game folder if it holds q4base.
struct Place {
    QString folder;
    Store store;
};

// The native Linux port's folder, ~/.quake4.
Place nativePlace(const Environment& environment);

// Steam's own folders, where its first library and its list of the others
// are: ~/.steam/steam, ~/.local/share/Steam and the Flatpak Steam's.
std::vector<QString> steamFolders(const Environment& environment);

// The list of libraries kept in a Steam folder.
QString libraryListOf(const QString& steamFolder);

// Where a Steam library installs the game.
Place steamPlace(const QString& library);

// The folders the Windows version installs to inside the Wine prefixes,
// $WINEPREFIX first, then ~/.wine.
std::vector<Place> winePlaces(const Environment& environment);

// The name an installation is shown with: "Quake 4", "Quake 4 (Steam)",
// "Quake 4 (Wine)"; the second of a kind is "Quake 4 (Steam 2)" and so on.
QString installationLabel(Store store, int nthOfItsKind);

// A game folder's q4base.
QString q4baseOf(const QString& gameFolder);

} // namespace hueloom::game_folders
