#include "drives.h"
#include "drive_table_p.h"

#include <QDir>

#include "drives_p.h"

#include <algorithm>

namespace hueloom::files {

namespace {

DriveTable& replacement() {
    static DriveTable table;
    return table;
}

DriveTable& mappedDrives() {
    static DriveTable drives;
    return drives;
}

std::function<void()>& drivesWantedHook() {
    static std::function<void()> hook;
    return hook;
}

bool nameSortsBefore(const Drive& a, const Drive& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
}

// Each mapped drive goes before the first drive whose name comes after its
// own, so that the system's drives keep their order.
DriveTable withMappedDrives(DriveTable table) {
    DriveTable extra = mappedDrives();
    std::stable_sort(extra.begin(), extra.end(), nameSortsBefore);
    for (Drive& drive : extra) {
        if (driveNamed(table, drive.name))
            continue;
        const auto after = std::find_if(table.begin(), table.end(), [&](const Drive& other) {
            return nameSortsBefore(drive, other);
        });
        table.insert(after, std::move(drive));
    }
    return table;
}

bool endsWithSeparator(const QString& path) {
    return path.endsWith(QDir::separator()) || path.endsWith(u'/');
}

// Whether path is root itself or lies below it.
bool liesOn(const QString& path, const QString& root) {
    if (!path.startsWith(root, detail::kPathCase))
        return false;
    if (path.size() == root.size() || endsWithSeparator(root))
        return true;
    const QChar next = path.at(root.size());
    return next == QDir::separator() || next == u'/';
}

} // namespace

DriveTable driveTable() {
    return withMappedDrives(replacement().empty() ? systemDriveTable() : replacement());
}

void setDriveTable(DriveTable table) {
    for (Drive& drive : table)
        drive.root = normalisedPath(drive.root);
    replacement() = std::move(table);
}

void setMappedFolders(const std::vector<MappedFolder>& folders) {
    DriveTable drives;
    for (const MappedFolder& folder : folders) {
        Drive drive = makeDrive(folder.name, folder.root);
        drive.label = QStringLiteral("%1 [%2]").arg(folder.name, folder.label);
        if (!folder.startFolder.isEmpty())
            drive.startFolder = normalisedPath(folder.startFolder);
        drives.push_back(std::move(drive));
    }
    mappedDrives() = std::move(drives);
    emit driveTableNotifier().mappedFoldersChanged();
}

DriveTableNotifier& driveTableNotifier() {
    static DriveTableNotifier notifier;
    return notifier;
}

void setDrivesWantedHook(std::function<void()> hook) {
    drivesWantedHook() = std::move(hook);
}

void drivesWanted() {
    if (const std::function<void()>& hook = drivesWantedHook())
        hook();
}

Drive makeDrive(const QString& name, const QString& root) {
    const QString native = normalisedPath(root);
    return {name, native, QStringLiteral("%1 [%2]").arg(name, native)};
}

std::optional<int> driveOfPath(const DriveTable& table, const QString& path) {
    const QString native = normalisedPath(path);
    std::optional<int> best;
    for (int i = 0; i < int(table.size()); ++i) {
        const QString& root = table[std::size_t(i)].root;
        if (liesOn(native, root) && (!best || root.size() > table[std::size_t(*best)].root.size()))
            best = i;
    }
    return best;
}

bool liesOnDrive(const DriveTable& table, int drive, const QString& path) {
    return drive >= 0 && drive < int(table.size()) &&
           liesOn(normalisedPath(path), table[std::size_t(drive)].root);
}

std::optional<int> driveNamed(const DriveTable& table, const QString& name) {
    for (int i = 0; i < int(table.size()); ++i) {
        if (table[std::size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

QString currentFolderOf(const DriveTable& table, int drive) {
    const QString working = normalisedPath(QDir::currentPath());
    // A working folder that cannot be read (or no longer exists) must not
    // make its whole drive unreachable: the drive's root stands in for it.
    if (driveOfPath(table, working) == drive && QDir(working).isReadable())
        return working;
    const Drive& chosen = table.at(std::size_t(drive));
    if (!chosen.startFolder.isEmpty() && QDir(chosen.startFolder).isReadable())
        return chosen.startFolder;
    return chosen.root;
}

QString normalisedPath(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

QString joinPath(const QString& folder, const QString& name) {
    if (endsWithSeparator(folder))
        return folder + name;
    return folder + QDir::separator() + name;
}

} // namespace hueloom::files
