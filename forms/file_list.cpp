#include "lists_p.h"

#include "files/file_ops.h"

#include <QAbstractListModel>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace hueloom::forms {

class FileModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(std::vector<QString> names) {
        beginResetModel();
        m_names = std::move(names);
        endResetModel();
    }
    // Adds a name where the listing's order puts it (case folded first),
    // unless it is listed already. Rows after it move down with their
    // selection.
    void addName(const QString& name) {
        const std::pair key(name.toCaseFolded(), name);
        const auto at = std::ranges::lower_bound(m_names, key, {}, [](const QString& listed) {
            return std::pair(listed.toCaseFolded(), listed);
        });
        if (at != m_names.end() && *at == name)
            return;
        const int row = int(at - m_names.begin());
        beginInsertRows({}, row, row);
        m_names.insert(at, name);
        endInsertRows();
    }
    QString name(int row) const {
        return row >= 0 && row < int(m_names.size()) ? m_names[std::size_t(row)] : QString();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_names.size());
    }
    // As QAbstractListModel's, without asking rowCount() and columnCount()
    // through the class's table each time: the view asks for every row as
    // it lays the list out.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override {
        if (parent.isValid() || column != 0 || row < 0 || row >= int(m_names.size()))
            return {};
        return createIndex(row, 0);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.isValid())
            return name(index.row());
        return {};
    }

private:
    std::vector<QString> m_names;
};

FileListBox::FileListBox(std::function<void()> click, QWidget* parent)
    : QListView(parent)
    , m_model(new FileModel(this))
    , m_click(std::move(click)) {
    setUpListView(this);
    setModel(m_model);
    const QString start = startFolder(driveTable());
    FolderListing listing = listShared(start, EntryKind::Files);
    m_path = start;
    m_model->setNames(std::move(listing.names));
}

bool FileListBox::setPath(const QString& path) {
    const QString folder = normalisedPath(path);
    FolderListing listing = listShared(folder, EntryKind::Files);
    if (!listing.result.ok()) {
        reportUnreadable(QStringLiteral("The folder %1").arg(folder), listing.result);
        return false;
    }
    m_path = folder;
    m_model->setNames(std::move(listing.names));
    return true;
}

void FileListBox::showCreated(const QString& filePath) {
    const QFileInfo file(filePath);
    if (normalisedPath(file.absolutePath()) == m_path)
        m_model->addName(file.fileName());
}

QString FileListBox::fileName() const {
    return m_model->name(selectedRow());
}

int FileListBox::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
    const int before = selectedRow();
    // Enter or Space chooses the selected file again, as a click on it does.
    const bool choose = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                        event->key() == Qt::Key_Space;
    if (choose && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // A key held down is one choice, not one per repeat (a held Enter
        // would otherwise also close each message box as it comes up).
        if (event->isAutoRepeat())
            return;
        if (before < 0 && currentIndex().isValid())
            selectionModel()->setCurrentIndex(currentIndex(), QItemSelectionModel::ClearAndSelect);
        if (selectedRow() >= 0 && m_click)
            m_click();
        return;
    }
    // With nothing selected yet, the first arrow key selects the file that
    // holds the focus mark (the first one after tabbing in) instead of
    // skipping past it.
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                       event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (before < 0 && arrow && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(currentIndex(), QItemSelectionModel::ClearAndSelect);
        event->accept();
    } else {
        QListView::keyPressEvent(event);
    }
    const int after = selectedRow();
    if (after >= 0 && after != before && m_click)
        m_click();
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    m_releaseEndsDoubleClick = true;
}

void FileListBox::mousePressEvent(QMouseEvent* event) {
    // Only the left button chooses: a file is never shown selected without
    // having been handled.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_rowAtPress = selectedRow();
    QListView::mousePressEvent(event);
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    // A double-click is one choice: its first click already chose the file.
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return;
    if (event->button() != Qt::LeftButton)
        return;
    // Released on the selected file, or dragged to another one and let go
    // anywhere: either way the selected file is the player's choice.
    const int row = selectedRow();
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onSelected = index.isValid() && selectionModel()->isSelected(index);
    if (row >= 0 && (onSelected || row != m_rowAtPress) && m_click)
        m_click();
}

} // namespace hueloom::forms
