// Any bytes as the player's Quake4Config.cfg, read for its sys_lang.

#include "scratch_q4base.h"

#include "game_fonts/installation.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom;
    fuzz::writeScratch(u"Quake4Config.cfg"_s, data, size);
    game_fonts::fontLanguage(game_fonts::readSysLang(fuzz::scratchQ4base()));
    return 0;
}
