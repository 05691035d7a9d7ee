// The system's drives in letter order, as Windows shows them: the letter in
// lower case and the volume's label.

#include "drives.h"
#include "drives_p.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace hueloom::files {

const Qt::CaseSensitivity detail::kPathCase = Qt::CaseInsensitive;

DriveTable systemDriveTable() {
    DriveTable table;
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = QDir::toNativeSeparators(drive.absoluteFilePath());
        const QString name = root.left(2).toLower();
        // Only local fixed drives are asked for their label: a network drive
        // that is away or a drive without its disc can take seconds to answer.
        QString volume;
        const std::wstring wideRoot = root.toStdWString();
        const UINT type = ::GetDriveTypeW(wideRoot.c_str());
        if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
            wchar_t label[MAX_PATH + 1] = {};
            if (::GetVolumeInformationW(wideRoot.c_str(), label, MAX_PATH + 1, nullptr, nullptr,
                                        nullptr, nullptr, 0))
                volume = QString::fromWCharArray(label);
        }
        table.push_back(
            {name, root, volume.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, volume)});
    }
    return table;
}

} // namespace hueloom::files
