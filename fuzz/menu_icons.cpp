// Any bytes as the main menu, read for its defineicon lines: the codes,
// their materials and pictures. Beside it lie a material file and a picture
// for the names to find.

#include "scratch_q4base.h"

#include "game_fonts/installation.h"
#include "game_fonts/writers_p.h"

#include <QImage>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace hueloom;
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(qRgba(40, 40, 200, 255));
    const QByteArray tga = game_fonts::writeTga(picture);
    fuzz::writeScratch(u"gfx/guis/mainmenu/arrow.tga"_s, tga.constData(), tga.size());
    const QByteArray material = "gfx/guis/mainmenu/arrow_mtr { { map gfx/guis/mainmenu/arrow } }\n";
    fuzz::writeScratch(u"materials/menu.mtr"_s, material.constData(), material.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom;
    fuzz::writeScratch(u"guis/mainmenu.gui"_s, data, size);
    game_fonts::loadInstallation(fuzz::scratchQ4base(), {});
    return 0;
}
