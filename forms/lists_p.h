#pragma once

// The drive, folder and file lists of the browser windows. Each starts at
// the program's working folder and its drive. Setting a list's drive or path
// raises its Change at once, before the setter returns, so one change runs
// down the chain drive -> folder -> file list within the same handler.
// A drive or folder that cannot be read is reported in a message box and the
// list stays where it was.

#include "files/drives.h"
#include "files/file_ops.h"

#include <QComboBox>
#include <QListView>

#include <functional>
#include <optional>

namespace hueloom::forms {

class FolderModel;
class FileModel;

// The lists show what the file layer finds.
using files::currentFolderOf;
using files::Drive;
using files::driveNamed;
using files::driveOfPath;
using files::DriveTable;
using files::driveTable;
using files::EntryKind;
using files::FileResult;
using files::FolderContents;
using files::FolderListing;
using files::joinPath;
using files::liesOnDrive;
using files::listFolder;
using files::normalisedPath;

// Where a newly built list starts: the working folder when it lies on a
// drive of the table and can be read, else the first drive's root.
QString startFolder(const DriveTable& drives);

// Within one, each folder is scanned once for all the lists that show it: a
// change runs from the drive list through the folder list to the file list
// within one handler, and a window's lists are built one after another,
// each in the same folder. Only the outermost of nested ones keeps the scan.
class SharedFolderScan {
public:
    SharedFolderScan();
    ~SharedFolderScan();
    SharedFolderScan(const SharedFolderScan&) = delete;
    SharedFolderScan& operator=(const SharedFolderScan&) = delete;

private:
    bool m_outermost;
};

// The folder's names of one kind, taken from the scan made within the
// SharedFolderScan around the caller; scanned anew where there is none, or
// where that kind was taken already.
FolderListing listShared(const QString& folder, EntryKind kind);
// Whether the folder can be read, from the same scan, taking nothing of it.
FileResult scanShared(const QString& folder);

// Tells the player that a drive or folder could not be read, and why.
void reportUnreadable(const QString& what, const FileResult& result);

// The settings the folder and the file list share.
void setUpListView(QListView* view);

// A drop-down of the drive table, entries addressed by position from 0.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(std::function<void()> change, QWidget* parent = nullptr);

    int listCount() const { return int(m_drives.size()); }
    int listIndex() const { return m_current; }
    // Throws std::out_of_range for a position the list does not have.
    void setListIndex(int position);
    // The current drive's name, "c:".
    QString drive() const;

private:
    void picked(int position);
    // Takes in drives mapped or dropped since the list was built.
    void tableChanged();

    DriveTable m_drives;
    int m_current = -1;
    std::function<void()> m_change;
};

// The folders from the drive's root down to the current folder, then the
// current folder's sub-folders. Double-click or Enter opens one.
class FolderListBox : public QListView {
    Q_OBJECT
public:
    explicit FolderListBox(std::function<void()> change, QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // A drive's name ("c:") stands for that drive's current folder. Raises
    // Change when the path differs from before; returns whether the list
    // could move there.
    bool setPath(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool listFolderRows(const QString& folder);
    // Takes in drives mapped since the list was built; the list stays.
    void tableChanged();
    void open(const QModelIndex& index);

    FolderModel* m_model;
    DriveTable m_drives;
    // The drive the list was last moved to; its root heads the list even
    // where another drive's root lies among its folders.
    std::optional<int> m_drive;
    QString m_path;
    std::function<void()> m_change;
};

// Every file of one folder but hidden ones, one selected at a time.
// Selecting a file by mouse or keyboard raises Click, once per action.
class FileListBox : public QListView {
    Q_OBJECT
public:
    explicit FileListBox(std::function<void()> click, QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Lists the folder anew, with no file selected; returns whether it could.
    bool setPath(const QString& path);
    // Lists a file the program has just made, when it lies in the folder
    // listed; the selection stays and no Click is raised.
    void showCreated(const QString& filePath);
    // The selected file's name without its folder, or empty.
    QString fileName() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int selectedRow() const;

    FileModel* m_model;
    QString m_path;
    std::function<void()> m_click;
    bool m_releaseEndsDoubleClick = false;
    int m_rowAtPress = -1;
};

} // namespace hueloom::forms
