// Any bytes as def/player.def, the player's icons: their codes, materials,
// pictures and regions. Beside it lie a material file and two pictures for
// the names to find.

#include "scratch_q4base.h"

#include "game_fonts/installation.h"
#include "game_fonts/writers_p.h"

#include <QImage>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace hueloom;
    // One picture of a size that costs when read and decoded once a line
    // rather than once a load, and one small one.
    QImage picture(256, 256, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 40, 40, 255));
    const QByteArray tga = game_fonts::writeTga(picture);
    fuzz::writeScratch(u"gfx/icons/dmg_picture.tga"_s, tga.constData(), tga.size());
    const QByteArray small = game_fonts::writeTga(picture.copy(0, 0, 8, 8));
    fuzz::writeScratch(u"gfx/icons/quad.tga"_s, small.constData(), small.size());
    const QByteArray material =
        "gfx/icons/dmg\n{\n  {\n    blend blend\n    map gfx/icons/dmg_picture.tga\n  }\n}\n";
    fuzz::writeScratch(u"materials/icons.mtr"_s, material.constData(), material.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom;
    fuzz::writeScratch(u"def/player.def"_s, data, size);
    game_fonts::loadInstallation(fuzz::scratchQ4base(), {});
    return 0;
}
