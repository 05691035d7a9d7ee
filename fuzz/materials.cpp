// Any bytes as a material file, read for the pictures of the icons that
// def/player.def names.

#include "scratch_q4base.h"

#include "game_fonts/installation.h"
#include "game_fonts/writers_p.h"

#include <QImage>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace hueloom;
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(qRgba(40, 200, 40, 255));
    const QByteArray tga = game_fonts::writeTga(picture);
    fuzz::writeScratch(u"gfx/icons/dmg_picture.tga"_s, tga.constData(), tga.size());
    const QByteArray def = "entityDef player_marine {\n"
                           "  \"icon w10\" \"gfx/icons/dmg\"\n"
                           "  \"icon w11\" \"gfx/icons/quad 0,0,4,4\"\n"
                           "}\n";
    fuzz::writeScratch(u"def/player.def"_s, def.constData(), def.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom;
    fuzz::writeScratch(u"materials/icons.mtr"_s, data, size);
    game_fonts::loadInstallation(fuzz::scratchQ4base(), {});
    return 0;
}
