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
// closed sub-folders of the last one. A sub-folder's path is made when it is
// asked for: a folder of thousands shows a screenful of them.
class FolderModel : public QAbstractListModel {
public:
    struct OpenFolder {
        QString text;
        QString path;
    };

    FolderModel(QObject* parent, const QStyle* style)
        : QAbstractListModel(parent)
        , m_openIcon(style->standardIcon(QStyle::SP_DirOpenIcon))
        , m_closedIcon(style->standardIcon(QStyle::SP_DirClosedIcon))
        , m_driveIcon(style->standardIcon(QStyle::SP_DriveHDIcon)) {}

    // The sub-folders are those of folder.
    void setRows(std::vector<OpenFolder> open, QString folder, std::vector<QString> subFolders) {
        beginResetModel();
        m_open = std::move(open);
        m_folder = std::move(folder);
        m_subFolders = std::move(subFolders);
        endResetModel();
    }
    // The last open folder, the one listed.
    int currentRow() const { return std::max(0, int(m_open.size()) - 1); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_open.size() + m_subFolders.size());
    }
    // As QAbstractListModel's, without asking rowCount() and columnCount()
    // through the class's table each time: the view asks for every row as
    // it lays the list out.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override {
        if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
            return {};
        return createIndex(row, 0);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const auto row = std::size_t(index.row());
        const bool open = row < m_open.size();
        switch (role) {
        case Qt::DisplayRole:
            return open ? m_open[row].text : m_subFolders[row - m_open.size()];
        case Qt::DecorationRole:
            return row == 0 ? m_driveIcon : open ? m_openIcon : m_closedIcon;
        case kLevelRole:
            return open ? int(row) : int(m_open.size());
        case kPathRole:
            return open ? m_open[row].path : joinPath(m_folder, m_subFolders[row - m_open.size()]);
        default:
            return {};
        }
    }

private:
    std::vector<OpenFolder> m_open;
    QString m_folder;
    std::vector<QString> m_subFolders;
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
    // The file list that follows lists the same scan.
    const SharedFolderScan scan;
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
    FolderListing listing = listShared(folder, EntryKind::Folders);
    if (!listing.result.ok()) {
        reportUnreadable(QStringLiteral("The folder %1").arg(folder), listing.result);
        return false;
    }

    std::vector<FolderModel::OpenFolder> open;
    QString root = folder;
    if (m_drive && liesOnDrive(m_drives, *m_drive, folder))
        root = m_drives[std::size_t(*m_drive)].root;
    else if (const std::optional<int> drive = driveOfPath(m_drives, folder))
        root = m_drives[std::size_t(*drive)].root;
    open.push_back({root, root});
    QString walked = root;
    const QStringList parts = folder.mid(root.size()).split(QDir::separator(), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        walked = joinPath(walked, part);
        open.push_back({part, walked});
    }
    m_model->setRows(std::move(open), folder, std::move(listing.names));

    const QModelIndex current = m_model->index(m_model->currentRow(), 0);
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
