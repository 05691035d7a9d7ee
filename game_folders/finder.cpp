#include "finder.h"

#include "game_places.h"
#include "stored_case_p.h"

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
        return {storedCase(QFileInfo(look.path).canonicalFilePath()), {}};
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
