// Makes a small installation for the end-to-end tests: FOLDER/q4base with
// one archive of fonts whose glyphs are solid blocks, 6 pixels wide, which
// no font of the system draws.

#include "synthetic_game_p.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace hueloom::game_fonts::synthetic;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString q4base = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/q4base");
    BlockFont font;
    font.defaultWidth = 6;
    if (!QDir().mkpath(q4base) ||
        !writeArchive(q4base + QStringLiteral("/pak001.pk4"),
                      fontFiles(font) + fontFiles(font, QStringLiteral("profont")))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(q4base));
        return 1;
    }
    return 0;
}
