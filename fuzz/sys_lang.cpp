// Any bytes as the player's configs (Quake4Config.cfg, autoexec.cfg), read
// for the settings the fonts depend on: sys_lang and the size limits. The
// pure reader over both files' bytes, each up to a config's whole budget.

#include "game_fonts/installation.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom;
    // The same bytes as both files, so that a later file's settings meet an
    // earlier one's.
    const QByteArray config(reinterpret_cast<const char*>(data), qsizetype(size));
    const game_fonts::PlayerSettings settings = game_fonts::settingsFromConfigs({config, config});
    game_fonts::fontLanguage(settings.sysLang);
    return 0;
}
