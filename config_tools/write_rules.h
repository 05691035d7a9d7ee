#pragma once

// Where a line or a backup may really go, and what to tell the player when
// it cannot: the game may be running and about to rewrite its config, a
// later file may bind the same key, and Windows keeps Program Files and the
// root of drive C: from a standard account.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace hueloom::config_tools {

// The key a bind line binds ("bind n …", "bind \"F5\" …"), as written, or
// nothing when the line is not a bind.
std::optional<QString> boundKey(const QString& line);

// Whether a config file's bytes bind the key, in any of their commands, as
// the game reads them: a key of one character is that character with its
// case, named keys ignore case, and "0x6e" is n.
bool bindsKey(QByteArrayView config, const QString& key);

// The folders of Windows that decide where a program may write. The
// machine's are read from the environment on Windows and are empty
// elsewhere; tests lay them out in a folder of their own.
struct WindowsPlaces {
    // %ProgramFiles%, %ProgramFiles(x86)% and %ProgramW6432%.
    QStringList programFiles;
    // %LOCALAPPDATA%, which holds the account's VirtualStore.
    QString localAppData;
    // A standard account may not create files in the root of drive C:.
    bool systemDriveRootLocked = false;
};

WindowsPlaces windowsPlaces();

// The Program Files folder a path lies in, or nothing.
std::optional<QString> programFilesFolderOf(const QString& path, const WindowsPlaces& places);

// The account's VirtualStore copy of a file under Program Files:
// %LOCALAPPDATA%\VirtualStore\ and the path below the drive
// ("Program Files (x86)\Quake 4\q4base\Quake4Config.cfg"). Nothing for a
// file elsewhere. Whether the copy exists is for the caller to ask.
std::optional<QString> virtualStoreCopyOf(const QString& path, const WindowsPlaces& places);

} // namespace hueloom::config_tools
