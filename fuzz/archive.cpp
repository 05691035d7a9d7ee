// Any bytes as q4base/pak000.pk4: the archive's directory walked, each entry
// listed, looked for and read, as loading an installation does.

#include "game_fonts/game_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_fonts;
    static QTemporaryDir dir;
    static const QString q4base = [] {
        QDir().mkpath(dir.filePath(u"q4base"_s));
        return dir.filePath(u"q4base"_s);
    }();
    {
        QFile file(q4base + u"/pak000.pk4"_s);
        const auto length = qint64(size);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), length) != length)
            __builtin_trap();
    }
    GameFiles files(q4base);
    // A name loading looks for, then everything under the folders it reads.
    files.exists(u"def/player.def"_s);
    files.read(u"fonts/english/lowpixel_12.fontdat"_s, 1 << 20);
    for (const QString& folder : {u"fonts"_s, u"def"_s, u"materials"_s, u"gfx"_s}) {
        for (const QString& path : files.list(folder, QString()))
            files.read(path, 1 << 20);
    }
    return 0;
}
