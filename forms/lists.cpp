#include "lists_p.h"

#include "files/file_ops.h"
#include "message_box.h"

#include <QDir>

namespace hueloom::forms {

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
