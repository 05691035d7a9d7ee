#include "lists_p.h"

#include "files/file_ops.h"

#include <QAbstractListModel>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace hueloom::forms {

namespace {

constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole + 2;
constexpr int kIndentPerLevel = 12;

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

} // namespace

FolderListBox::FolderListBox(std::function<void()> change, QWidget* parent)
    : QListView(parent)
    , m_model(new FolderModel(this, style()))
    , m_drives(driveTable())
    , m_change(std::move(change)) {
    setUpListView(this);
    setModel(m_model);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this, &FolderListBox::open);
    connect(&files::driveTableNotifier(), &files::DriveTableNotifier::mappedFoldersChanged, this,
            &FolderListBox::tableChanged);
    const QString start = startFolder(m_drives);
    m_drive = driveOfPath(m_drives, start);
    if (listFolderRows(start))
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
    if (!listFolderRows(folder)) {
        m_drive = previousDrive;
        return false;
    }
    const bool changed = folder != m_path;
    m_path = folder;
    if (changed && m_change)
        m_change();
    return true;
}

void FolderListBox::tableChanged() {
    const QString name = m_drive ? m_drives[std::size_t(*m_drive)].name : QString();
    m_drives = driveTable();
    m_drive = name.isEmpty() ? std::optional<int>() : driveNamed(m_drives, name);
    if (!m_drive)
        m_drive = driveOfPath(m_drives, m_path);
}

bool FolderListBox::listFolderRows(const QString& folder) {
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

} // namespace hueloom::forms
