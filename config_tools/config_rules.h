#pragma once

// The rules both browser windows share: which names are the game's
// configuration files, how the chosen file's path is formed, which drive a
// window opens on, and where a backup goes.

#include "files/drives.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace hueloom::config_tools {

enum class ConfigFile : std::uint8_t { None, Main, AutoExec };

inline constexpr auto kMainConfigName = "Quake4Config.cfg";
inline constexpr auto kAutoExecName = "autoexec.cfg";
inline constexpr auto kNotValidConfigMessage = "Not a Valid Config file.";

// Which configuration file a bare file name is: the whole name, exactly,
// upper and lower case distinct, nothing trimmed.
ConfigFile configFileKind(const QString& fileName);

QString configFileName(ConfigFile file);

// The folder, one separator and the name; a folder at a drive's root that
// already ends in a separator gets no second one.
QString chosenFilePath(const QString& folder, const QString& fileName);

// The drive list position a window's load step selects: the second drive,
// or the only one when there is just one; nothing for an empty list.
std::optional<int> loadDrivePosition(int driveCount);

// The main window's preview box as the copy window finds it when a file is
// chosen: its text, or nothing while the main window is closed, and whether
// the main window is still in the opening that sent the player to the copy
// window.
struct PreviewAtChoice {
    std::optional<QString> text;
    bool sameOpening = true;
};

// The line the copy window writes, or nothing when there is none of the
// player's: the main window is closed, or it was closed and opened again
// since and no line has been built in it yet. Within the opening that sent
// the player here the box is written as it is, even when emptied.
std::optional<QString> lineToCopy(const PreviewAtChoice& preview);

// Where a configuration file's backup goes: the file's own name in the root
// folder of drive c:. Nothing when the machine has no drive c:.
std::optional<QString> backupDestination(const files::DriveTable& drives, ConfigFile file);

} // namespace hueloom::config_tools
