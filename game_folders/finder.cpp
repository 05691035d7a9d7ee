#include "finder.h"

#include "game_places.h"
#include "stored_case_p.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace hueloom::game_folders {

namespace {

constexpr qint64 kLargestLibraryList = 1024 * 1024;

} // namespace

Answer probeFileSystem(const Look& look) {
    switch (look.kind) {
    case Look::Kind::GameFolder:
        if (!QFileInfo(q4baseOf(look.path)).isDir())
            return {};
        // Spelt as stored, so that one folder is one installation however
        // the registry or a library list spells it.
        return {storedCase(QFileInfo(look.path).canonicalFilePath()),
                {},
                !holdsArchives(q4baseOf(look.path))};
    case Look::Kind::LibraryList: {
        if (!QFileInfo(look.path).isFile())
            return {};
        QFile list(look.path);
        if (!list.open(QIODevice::ReadOnly))
            return {};
        return {{}, list.read(kLargestLibraryList)};
    }
    }
    return {};
}

bool holdsArchives(const QString& q4base) {
    // The first archive answers; the folder is not listed to its end.
    QDirIterator archives(q4base, {QStringLiteral("*.pk4")}, QDir::Files | QDir::Readable);
    return archives.hasNext();
}

NamedFolder checkNamedFolder(const QString& folder) {
    const QFileInfo named(folder);
    if (!named.isDir())
        return {{}, QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(folder))};
    // Either the folder above q4base, or q4base itself.
    QString gameFolder = named.absoluteFilePath();
    if (!QFileInfo(q4baseOf(gameFolder)).isDir() &&
        named.fileName().compare(QStringLiteral("q4base"), Qt::CaseInsensitive) == 0)
        gameFolder = named.absolutePath();
    if (!QFileInfo(q4baseOf(gameFolder)).isDir())
        return {{},
                QStringLiteral("%1 holds no q4base folder: choose the game's folder or its q4base.")
                    .arg(QDir::toNativeSeparators(folder))};
    if (!holdsArchives(q4baseOf(gameFolder)))
        return {{},
                QStringLiteral("%1 holds none of the game's archives (.pk4), only its settings.")
                    .arg(QDir::toNativeSeparators(q4baseOf(gameFolder)))};
    return {gameFolder, {}};
}

} // namespace hueloom::game_folders
