#include "lists.h"

#include <QComboBox>
#include <QListView>

namespace hueloom::forms {

QWidget* createDriveList(const ControlDesign&, QWidget* parent, const ControlEvents&) {
    return new QComboBox(parent);
}

QWidget* createFolderList(const ControlDesign&, QWidget* parent, const ControlEvents&) {
    return new QListView(parent);
}

QWidget* createFileList(const ControlDesign&, QWidget* parent, const ControlEvents&) {
    return new QListView(parent);
}

} // namespace hueloom::forms
