// The drives where the system has no drive letters.

#include "drives.h"
#include "drives_p.h"

#include <QDir>

namespace hueloom::files {

const Qt::CaseSensitivity detail::kPathCase = Qt::CaseSensitive;

DriveTable systemDriveTable() {
    return {makeDrive(QStringLiteral("c:"), QDir::homePath()),
            makeDrive(QStringLiteral("z:"), QDir::rootPath())};
}

} // namespace hueloom::files
