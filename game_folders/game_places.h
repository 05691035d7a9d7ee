#pragma once

// Where Quake 4 keeps its files, on Linux and other POSIX systems and on
// Windows, and how the program names what it finds there. A game folder is a
// folder holding the game's q4base, where Quake4Config.cfg and autoexec.cfg
// live. Only these places are looked at; nothing scans the disk.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace hueloom::game_folders {

// Where an installation came from; it decides the installation's name.
enum class Store : std::uint8_t { Native, Steam, Wine };

// One value of the Windows registry. A 32-bit program's keys under
// HKEY_LOCAL_MACHINE\SOFTWARE live in the registry's 32-bit view, which a
// 64-bit Windows shows a 64-bit program as SOFTWARE\WOW6432Node.
struct RegistryValue {
    enum class Root : std::uint8_t { CurrentUser, LocalMachine32, LocalMachine64 };
    Root root;
    QString key;  // "Software\\Valve\\Steam"
    QString name; // "SteamPath"
};

// Reads a string value; empty when the key or the value is missing.
using RegistryReader = std::function<QString(const RegistryValue&)>;

// What the places depend on, passed in so that tests never meet the real
// home folder or registry.
struct Environment {
    QString home;
    QString winePrefix; // $WINEPREFIX; empty when unset
    // Look where the Windows version of the game is installed on Windows,
    // rather than where the POSIX places are.
    bool windows = false;
    QStringList programFolders = {}; // %ProgramFiles(x86)%, %ProgramFiles%
    RegistryReader registry = {};
};

// The running program's environment: $HOME and $WINEPREFIX, and on Windows
// the program folders and the registry.
Environment currentEnvironment();

// The system's registry (empty answers where there is none).
QString readRegistry(const RegistryValue& value);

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

// Where a search looks, in the order its finds are listed: the game folders
// before Steam's, Steam's own folders (each with its first library and its
// list of the others), then the game folders after Steam's.
struct SearchPlan {
    std::vector<Place> first;
    std::vector<QString> steamFolders;
    std::vector<Place> after;
};

// On POSIX systems: the native port's folder; Steam's folders; the Wine
// prefixes. On Windows: the Steam folders the registry names; the folder the
// retail installer wrote into the registry; the game's folder under each
// program folder. Reads the registry, so it runs where waiting is harmless.
SearchPlan searchPlan(const Environment& environment);

// A game folder's q4base.
QString q4baseOf(const QString& gameFolder);

} // namespace hueloom::game_folders
