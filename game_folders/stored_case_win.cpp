// Windows: each name of the path as FindFirstFileW finds it in its folder.
// Qt's canonical path does not settle the spelling everywhere: it comes from
// GetFinalPathNameByHandleW, which on Windows gives the names as stored but
// under Wine gives back the names the handle was opened with, so
// "c:/users/…/steam" stays in lower case there.

#include "stored_case_p.h"

#include <QDir>
#include <QStringList>

#include <windows.h>

namespace hueloom::game_folders {

QString storedCase(const QString& path) {
    const QStringList names = QDir::fromNativeSeparators(path).split(u'/');
    // Only a path on a drive, "X:/…"; a share (//server/share) is left as it is.
    if (names.size() < 2 || names.front().size() != 2 || names.front().at(1) != u':' ||
        !names.front().at(0).isLetter())
        return path;
    QString spelt = names.front().toUpper();
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (name.isEmpty())
            continue;
        // A wildcard would find another name; a short (8.3) name finds the
        // long one, which is how the folder is spelt elsewhere too.
        if (name.contains(u'*') || name.contains(u'?'))
            return path;
        const QString asked = QDir::toNativeSeparators(spelt + u'/' + name);
        WIN32_FIND_DATAW found{};
        const HANDLE search =
            ::FindFirstFileW(reinterpret_cast<const wchar_t*>(asked.utf16()), &found);
        if (search == INVALID_HANDLE_VALUE)
            return path;
        ::FindClose(search);
        const QString stored = QString::fromWCharArray(found.cFileName);
        spelt += u'/' + stored;
    }
    return spelt;
}

} // namespace hueloom::game_folders
