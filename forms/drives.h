#pragma once

// The machine's drives as the browser windows list them. On Windows these
// are the system's drives in letter order. Elsewhere there are two: "c:",
// the user's home folder, and "z:", the root of the file system, so that the
// backup place "c:\" is a folder the player owns and every folder of the
// machine is still reachable. Paths are native throughout.

#include <QString>

#include <optional>
#include <vector>

namespace hueloom::forms {

struct Drive {
    QString name;  // "c:"
    QString root;  // native path of the drive's root folder
    QString label; // how the drive list shows it: "c: [/home/player]"
};

using DriveTable = std::vector<Drive>;

// The table every list built from now on uses; read anew each time, so a
// drive plugged in meanwhile shows up in the next window opened.
DriveTable driveTable();

// Replaces the table, for tests that hand the windows temporary folders; an
// empty table brings back the system's own.
void setDriveTable(DriveTable table);

// The system's drives, as the table holds them when nobody replaced it.
DriveTable systemDriveTable();

// A drive whose root is the given folder, shown with that folder.
Drive makeDrive(const QString& name, const QString& root);

// The drive a path lies on: the one whose root is the longest leading part of
// the path. Nothing when the path lies on no drive of the table.
std::optional<int> driveOfPath(const DriveTable& table, const QString& path);

// Whether a path is the drive's root or lies below it (on another drive
// reached through this one's folders, for one, when roots nest).
bool liesOnDrive(const DriveTable& table, int drive, const QString& path);

// The drive called name ("c:", any case).
std::optional<int> driveNamed(const DriveTable& table, const QString& name);

// The folder a drive is at when the lists move to it: the program's working
// folder when it lies on that drive, otherwise the drive's root.
QString currentFolderOf(const DriveTable& table, int drive);

// An absolute, clean, native form of a path.
QString normalisedPath(const QString& path);

// Joins a folder and a name with exactly one separator, also at a root that
// already ends in one.
QString joinPath(const QString& folder, const QString& name);

} // namespace hueloom::forms
