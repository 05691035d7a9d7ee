#include "finder.h"

#include "game_folder.h"
#include "game_places.h"
#include "stored_case_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hueloom::game_folders {

namespace {

constexpr qint64 kLargestLibraryList = 1024 * 1024;

} // namespace

Answer probeFileSystem(const Look& look) {
    switch (look.kind) {
    case Look::Kind::GameFolder: {
        const GameFolder game = findGameFolder(look.path);
        // The place itself, not a q4base above it. Compared as the file
        // system compares names: Steam writes its path as "c:/…", which
        // Windows spells "C:/…".
        if (game.folder.isEmpty() || QFileInfo(game.folder) != QFileInfo(look.path))
            return {};
        // Spelt as stored, so that one folder is one installation however
        // the registry or a library list spells it.
        const QString folder = storedCase(QFileInfo(look.path).canonicalFilePath());
        return {
            folder, {}, !game.archives, QDir(folder).filePath(QFileInfo(game.q4base).fileName())};
    }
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

} // namespace hueloom::game_folders
