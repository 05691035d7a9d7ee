// Any bytes as a menu's .gui file, read for its defineicon lines: the pure
// reader the icon loader calls, given up to the menu's whole budget.

#include "game_fonts/installation_p.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_fonts;
    const QByteArray menu(reinterpret_cast<const char*>(data), qsizetype(size));
    detail::readMenuIcons(menu);
    return 0;
}
