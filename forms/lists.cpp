#include "lists.h"

#include "file_ops.h"
#include "message_box.h"

#include <QAbstractListModel>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <stdexcept>

namespace hueloom::forms {

namespace {

constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole + 2;
constexpr int kIndentPerLevel = 12;

void reportUnreadable(const QString& what, const FileResult& result) {
    messageBox(QStringLiteral("%1 cannot be read: %2").arg(what, result.reason));
}

// Where a newly built list starts: the working folder when it lies on a
// drive of the table and can be read, else the first drive's root.
QString startFolder(const DriveTable& drives) {
    const QString working = normalisedPath(QDir::currentPath());
    // Asked of the system without listing the folder: each of a window's
    // three lists starts here.
    if (driveOfPath(drives, working) && QDir(working).isReadable())
        return working;
    return drives.empty() ? working : drives.front().root;
}

} // namespace

// Rows of the folder list: the open folders from the root down, then the
// closed sub-folders of the last one.
class FolderModel : public QAbstractListModel {
public:
    struct Row {
        QString text;
        QString path;
        int level = 0;
        bool open = false;
    };

    FolderModel(QObject* parent, const QStyle* style)
        : QAbstractListModel(parent)
        , m_openIcon(style->standardIcon(QStyle::SP_DirOpenIcon))
        , m_closedIcon(style->standardIcon(QStyle::SP_DirClosedIcon))
        , m_driveIcon(style->standardIcon(QStyle::SP_DriveHDIcon)) {}

    void setRows(std::vector<Row> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int currentRow() const {
        int row = 0;
        while (row + 1 < int(m_rows.size()) && m_rows[std::size_t(row) + 1].open)
            ++row;
        return row;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        const Row& row = m_rows[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return row.text;
        case Qt::DecorationRole:
            return row.level == 0 ? m_driveIcon : row.open ? m_openIcon : m_closedIcon;
        case kLevelRole:
            return row.level;
        case kPathRole:
            return row.path;
        default:
            return {};
        }
    }

private:
    std::vector<Row> m_rows;
    QIcon m_openIcon;
    QIcon m_closedIcon;
    QIcon m_driveIcon;
};

class FileModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(std::vector<QString> names) {
        beginResetModel();
        m_names = std::move(names);
        endResetModel();
    }
    QString name(int row) const {
        return row >= 0 && row < int(m_names.size()) ? m_names[std::size_t(row)] : QString();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_names.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.isValid())
            return name(index.row());
        return {};
    }

private:
    std::vector<QString> m_names;
};

namespace {

// Draws each folder indented by its depth below the drive's root.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        // Deep down, the indent stops growing so that names stay readable.
        indented.rect.setLeft(option.rect.left() +
                              std::min(indent(index), option.rect.width() / 2));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index) {
        return index.data(kLevelRole).toInt() * kIndentPerLevel;
    }
};

void setUpListView(QListView* view) {
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

DriveListBox::DriveListBox(QWidget* parent, std::function<void()> change)
    : QComboBox(parent)
    , m_drives(driveTable())
    , m_change(std::move(change)) {
    setFocusPolicy(Qt::StrongFocus);
    for (const Drive& drive : m_drives)
        addItem(drive.label);
    if (!m_drives.empty()) {
        m_current = driveOfPath(m_drives, startFolder(m_drives)).value_or(0);
        setCurrentIndex(m_current);
    }
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::picked);
}

void DriveListBox::setListIndex(int position) {
    if (position < 0 || position >= listCount())
        throw std::out_of_range("Invalid drive list position " + std::to_string(position) + ".");
    setCurrentIndex(position);
}

QString DriveListBox::drive() const {
    return m_current < 0 ? QString() : m_drives[std::size_t(m_current)].name;
}

void DriveListBox::picked(int position) {
    if (position == m_current || position < 0)
        return;
    const Drive& drive = m_drives[std::size_t(position)];
    const FolderListing listing =
        listFolder(currentFolderOf(m_drives, position), EntryKind::Folders);
    if (!listing.result.ok()) {
        // Back to the drive the other lists still show, without a Change.
        const QSignalBlocker blocker(this);
        setCurrentIndex(m_current);
        reportUnreadable(QStringLiteral("The drive %1").arg(drive.label), listing.result);
        return;
    }
    m_current = position;
    if (m_change)
        m_change();
}

FolderListBox::FolderListBox(QWidget* parent, std::function<void()> change)
    : QListView(parent)
    , m_model(new FolderModel(this, style()))
    , m_drives(driveTable())
    , m_change(std::move(change)) {
    setUpListView(this);
    setModel(m_model);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this, &FolderListBox::open);
    const QString start = startFolder(m_drives);
    m_drive = driveOfPath(m_drives, start);
    if (show(start))
        m_path = start;
}

bool FolderListBox::setPath(const QString& path) {
    QString folder = path;
    const std::optional<int> named = driveNamed(m_drives, path);
    if (named)
        folder = currentFolderOf(m_drives, *named);
    folder = normalisedPath(folder);
    const std::optional<int> previousDrive = m_drive;
    if (named)
        m_drive = named;
    else if (!m_drive || !liesOnDrive(m_drives, *m_drive, folder))
        m_drive = driveOfPath(m_drives, folder);
    if (!show(folder)) {
        m_drive = previousDrive;
        return false;
    }
    const bool changed = folder != m_path;
    m_path = folder;
    if (changed && m_change)
        m_change();
    return true;
}

bool FolderListBox::show(const QString& folder) {
    FolderListing listing = listFolder(folder, EntryKind::Folders);
    if (!listing.result.ok()) {
        reportUnreadable(QStringLiteral("The folder %1").arg(folder), listing.result);
        return false;
    }

    std::vector<FolderModel::Row> rows;
    QString root = folder;
    if (m_drive && liesOnDrive(m_drives, *m_drive, folder))
        root = m_drives[std::size_t(*m_drive)].root;
    else if (const std::optional<int> drive = driveOfPath(m_drives, folder))
        root = m_drives[std::size_t(*drive)].root;
    rows.push_back({root, root, 0, true});
    QString walked = root;
    const QStringList parts = folder.mid(root.size()).split(QDir::separator(), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        walked = joinPath(walked, part);
        rows.push_back({part, walked, int(rows.size()), true});
    }
    const int level = int(rows.size());
    for (QString& name : listing.names) {
        QString child = joinPath(folder, name);
        rows.push_back({std::move(name), std::move(child), level, false});
    }
    m_model->setRows(std::move(rows));

    const QModelIndex current = m_model->index(m_model->currentRow());
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
    return true;
}

void FolderListBox::open(const QModelIndex& index) {
    if (index.isValid())
        setPath(index.data(kPathRole).toString());
}

void FolderListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

FileListBox::FileListBox(QWidget* parent, std::function<void()> click)
    : QListView(parent)
    , m_model(new FileModel(this))
    , m_click(std::move(click)) {
    setUpListView(this);
    setModel(m_model);
    const QString start = startFolder(driveTable());
    FolderListing listing = listFolder(start, EntryKind::Files);
    m_path = start;
    m_model->setNames(std::move(listing.names));
}

bool FileListBox::setPath(const QString& path) {
    const QString folder = normalisedPath(path);
    FolderListing listing = listFolder(folder, EntryKind::Files);
    if (!listing.result.ok()) {
        reportUnreadable(QStringLiteral("The folder %1").arg(folder), listing.result);
        return false;
    }
    m_path = folder;
    m_model->setNames(std::move(listing.names));
    return true;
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

QWidget* createDriveList(const ControlDesign&, QWidget* parent, const ControlEvents& events) {
    return new DriveListBox(parent, events.change);
}

QWidget* createFolderList(const ControlDesign&, QWidget* parent, const ControlEvents& events) {
    return new FolderListBox(parent, events.change);
}

QWidget* createFileList(const ControlDesign&, QWidget* parent, const ControlEvents& events) {
    return new FileListBox(parent, events.click);
}

} // namespace hueloom::forms
