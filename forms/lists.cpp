#include "lists_p.h"

#include "files/file_ops.h"
#include "message_box.h"

#include <QDir>

#include <utility>

namespace hueloom::forms {

namespace {

struct FolderScan {
    bool active = false;
    bool scanned = false;
    QString folder;
    FolderContents contents;
    bool foldersTaken = false;
    bool filesTaken = false;
};

FolderScan& sharedScan() {
    static FolderScan scan;
    return scan;
}

// The scan of the folder within the current SharedFolderScan, made now if
// it holds another folder or none.
FolderScan& scanOf(const QString& folder) {
    FolderScan& scan = sharedScan();
    if (!scan.scanned || scan.folder != folder) {
        scan.scanned = true;
        scan.folder = folder;
        scan.contents = files::listFolderContents(folder);
        scan.foldersTaken = false;
        scan.filesTaken = false;
    }
    return scan;
}

} // namespace

SharedFolderScan::SharedFolderScan()
    : m_outermost(!std::exchange(sharedScan().active, true)) {}

SharedFolderScan::~SharedFolderScan() {
    if (m_outermost)
        sharedScan() = {};
}

FolderListing listShared(const QString& folder, EntryKind kind) {
    if (!sharedScan().active)
        return listFolder(folder, kind);
    FolderScan& scan = scanOf(folder);
    const bool folders = kind == EntryKind::Folders;
    if (std::exchange(folders ? scan.foldersTaken : scan.filesTaken, true))
        return listFolder(folder, kind);
    return {scan.contents.result, std::move(folders ? scan.contents.folders : scan.contents.files)};
}

FileResult scanShared(const QString& folder) {
    if (!sharedScan().active)
        return listFolder(folder, EntryKind::Folders).result;
    return scanOf(folder).contents.result;
}

void reportUnreadable(const QString& what, const FileResult& result) {
    messageBox(QStringLiteral("%1 cannot be read: %2").arg(what, result.reason));
}

QString startFolder(const DriveTable& drives) {
    const QString working = normalisedPath(QDir::currentPath());
    // Asked of the system without listing the folder: each of a window's
    // three lists starts here.
    if (driveOfPath(drives, working) && QDir(working).isReadable())
        return working;
    return drives.empty() ? working : drives.front().root;
}

void setUpListView(QListView* view) {
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace hueloom::forms
