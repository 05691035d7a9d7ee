#include "game_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace hueloom::game_folders {

namespace {

using namespace Qt::StringLiterals;

const QString kQ4base = u"q4base"_s;

bool isQ4baseName(const QString& name) {
    return name.compare(kQ4base, Qt::CaseInsensitive) == 0;
}

// The folder's q4base: spelt as the game spells it, else in another case;
// empty when it has none.
QString q4baseIn(const QString& folder) {
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(kQ4base)).isDir())
        return dir.filePath(kQ4base);
    QDirIterator children(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (children.hasNext()) {
        children.next();
        if (isQ4baseName(children.fileName()))
            return children.filePath();
    }
    return {};
}

} // namespace

bool holdsArchives(const QString& q4base) {
    // The first archive answers; the folder is not listed to its end. The
    // name filter ignores case, as the game's own listing does on Windows.
    QDirIterator archives(q4base, {u"*.pk4"_s}, QDir::Files | QDir::Readable | QDir::Hidden);
    return archives.hasNext();
}

GameFolder findGameFolder(const QString& named) {
    GameFolder game;
    const QFileInfo info(named);
    if (named.isEmpty() || !info.isDir()) {
        game.problem = u"%1 is not a folder"_s.arg(QDir::toNativeSeparators(named));
        return game;
    }
    game.folder = info.absoluteFilePath();
    game.q4base = q4baseIn(game.folder);
    // q4base itself, unless it holds a q4base of its own.
    if (game.q4base.isEmpty() && isQ4baseName(info.fileName())) {
        game.q4base = game.folder;
        game.folder = info.absolutePath();
    }
    if (game.q4base.isEmpty()) {
        game.folder.clear();
        game.problem = u"%1 holds no q4base folder: choose the game's folder or its q4base"_s.arg(
            QDir::toNativeSeparators(named));
        return game;
    }
    game.archives = holdsArchives(game.q4base);
    if (!game.archives)
        game.problem = u"%1 holds none of the game's archives (.pk4), only its settings"_s.arg(
            QDir::toNativeSeparators(game.q4base));
    return game;
}

} // namespace hueloom::game_folders
