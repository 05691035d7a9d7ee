#pragma once

// The machine's drives as the browser windows list them. On Windows these
// are the system's drives in letter order. Elsewhere there are two: "c:",
// the user's home folder, and "z:", the root of the file system, so that the
// backup place "c:\" is a folder the player owns and every folder of the
// machine is still reachable. Paths are native throughout.
//
// As Wine maps folders to drive letters, the program may add drives of its
// own onto folders (a game's folder, say): they take their places in letter
// order among the others.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace hueloom::files {

struct Drive {
    QString name;  // "c:"
    QString root;  // native path of the drive's root folder
    QString label; // how the drive list shows it: "c: [/home/player]"
    // The folder the drive is at when it becomes current and the working
    // folder is not on it, as the system keeps one for each drive; empty for
    // the root.
    QString startFolder = {};
};

using DriveTable = std::vector<Drive>;

// The table every list built from now on uses: the system's drives, read
// anew each time so that a drive plugged in meanwhile shows up in the next
// window opened, and the mapped folders among them.
DriveTable driveTable();

// A drive the program maps onto a folder.
struct MappedFolder {
    QString name;        // "q:"
    QString root;        // the folder
    QString label;       // shown after the name: "q: [label]"
    QString startFolder; // where the drive starts; empty for its root
};

// Sets the mapped folders, which may arrive while the program runs (a search
// that finds them takes its time), and tells the lists through
// driveTableNotifier(). A mapped folder whose name the system's drives
// already use is left out.
void setMappedFolders(const std::vector<MappedFolder>& folders);

// Tells whoever shows drives that the table has changed.
class DriveTableNotifier : public QObject {
    Q_OBJECT
signals:
    void mappedFoldersChanged();
};
DriveTableNotifier& driveTableNotifier();

// Runs hook each time a window is about to list the drives, so that whoever
// maps folders can ask again for what it has not found yet (none: nothing).
void setDrivesWantedHook(std::function<void()> hook);
void drivesWanted();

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
// folder when it lies on that drive, otherwise the drive's start folder when
// it can be read, otherwise its root.
QString currentFolderOf(const DriveTable& table, int drive);

// An absolute, clean, native form of a path.
QString normalisedPath(const QString& path);

// Joins a folder and a name with exactly one separator, also at a root that
// already ends in one.
QString joinPath(const QString& folder, const QString& name);

} // namespace hueloom::files
