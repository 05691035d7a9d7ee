#include "lists_p.h"

#include "files/file_ops.h"

#include <stdexcept>
#include <string>

namespace hueloom::forms {

DriveListBox::DriveListBox(std::function<void()> change, QWidget* parent)
    : QComboBox(parent)
    , m_drives((files::drivesWanted(), driveTable()))
    , m_change(std::move(change)) {
    setFocusPolicy(Qt::StrongFocus);
    connect(&files::driveTableNotifier(), &files::DriveTableNotifier::mappedFoldersChanged, this,
            &DriveListBox::tableChanged);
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

void DriveListBox::tableChanged() {
    // The list keeps its drive and raises no Change: entries are added and
    // taken out around the current one, never replaced under it.
    const DriveTable drives = driveTable();
    const QString current = drive();
    const QSignalBlocker blocker(this);
    std::size_t row = 0;
    for (const Drive& wanted : drives) {
        while (row < m_drives.size() && !driveNamed(drives, m_drives[row].name)) {
            removeItem(int(row));
            m_drives.erase(m_drives.begin() + std::ptrdiff_t(row));
        }
        if (row < m_drives.size() &&
            m_drives[row].name.compare(wanted.name, Qt::CaseInsensitive) == 0) {
            setItemText(int(row), wanted.label);
            m_drives[row] = wanted;
        } else {
            insertItem(int(row), wanted.label);
            m_drives.insert(m_drives.begin() + std::ptrdiff_t(row), wanted);
        }
        ++row;
    }
    while (m_drives.size() > drives.size()) {
        removeItem(int(m_drives.size()) - 1);
        m_drives.pop_back();
    }
    const std::optional<int> kept = driveNamed(m_drives, current);
    m_current = kept ? *kept : (m_drives.empty() ? -1 : 0);
    setCurrentIndex(m_current);
}

void DriveListBox::picked(int position) {
    if (position == m_current || position < 0)
        return;
    // The folder and file lists that follow list the same scan.
    const SharedFolderScan scan;
    const Drive& drive = m_drives[std::size_t(position)];
    const FileResult result = scanShared(normalisedPath(currentFolderOf(m_drives, position)));
    if (!result.ok()) {
        // Back to the drive the other lists still show, without a Change.
        const QSignalBlocker blocker(this);
        setCurrentIndex(m_current);
        reportUnreadable(QStringLiteral("The drive %1").arg(drive.label), result);
        return;
    }
    m_current = position;
    if (m_change)
        m_change();
}

} // namespace hueloom::forms
