// Any bytes as a TGA picture: a font page or an icon.

#include "game_fonts/tga.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_fonts;
    QString problem;
    const QImage image =
        readTga(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), &problem);
    // Either a picture or a reason, never neither.
    if (image.isNull() == problem.isEmpty())
        __builtin_trap();
    return 0;
}
