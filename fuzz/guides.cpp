// Any bytes as a guides/ file of material templates, read for the
// templates that the guide lines of a material file name: their parameters,
// their bodies, and the materials made from them, whose stages give the
// icons' pictures and colours.

#include "scratch_q4base.h"

#include "game_fonts/installation.h"
#include "game_fonts/writers_p.h"

#include <QImage>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace hueloom;
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 255, 255, 255));
    const QByteArray tga = game_fonts::writeTga(picture);
    fuzz::writeScratch(u"gfx/icons/dmg.tga"_s, tga.constData(), tga.size());
    const QByteArray def = "entityDef player_marine {\n"
                           "  \"icon w06\" \"gfx/icons/rockets_tinted\"\n"
                           "  \"icon w07\" \"gfx/icons/plain.tga\"\n"
                           "  \"icon qad\" \"gfx/icons/many\"\n"
                           "}\n";
    fuzz::writeScratch(u"def/player.def"_s, def.constData(), def.size());
    // Three calls: the game's own shape, one argument, and more than most
    // templates take.
    const QByteArray materials =
        "guide gfx/icons/rockets_tinted icon_shader_colored( dmg, 1, .2, 0 )\n"
        "guide gfx/icons/plain plain_decal(dmg)\n"
        "guide gfx/icons/many many( a, b, c, d, e, f, g, h )\n";
    fuzz::writeScratch(u"materials/hud.mtr"_s, materials.constData(), materials.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom;
    fuzz::writeScratch(u"guides/material.guide"_s, data, size);
    game_fonts::loadInstallation(fuzz::scratchQ4base(), {});
    return 0;
}
