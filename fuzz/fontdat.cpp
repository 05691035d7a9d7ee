// Any bytes as a font's .fontdat file.

#include "game_fonts/font_file.h"
#include "game_fonts/writers_p.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_fonts;
    QString problem;
    const auto metrics = parseFontdat(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), &problem);
    // What was accepted must write back to the same bytes' length.
    if (metrics && writeFontdat(*metrics).size() != kFontdatBytes)
        __builtin_trap();
    return 0;
}
