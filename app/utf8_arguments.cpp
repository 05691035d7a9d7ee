// Arguments that are not UTF-8, refused before they could reach a name as
// characters the player never typed.

#include "command_line.h"

namespace hueloom::app {

namespace {

using namespace Qt::StringLiterals;

// The offset of the first byte that does not begin a well-formed UTF-8
// sequence (Unicode's table 3-7: no overlong forms, no surrogates, nothing
// past U+10FFFF), or -1.
qsizetype firstInvalidUtf8(QByteArrayView bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
        const unsigned char lead = at(i);
        qsizetype length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return i;
        }
        if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
            return i;
        for (qsizetype k = 2; k < length; ++k) {
            if (at(i + k) < 0x80 || at(i + k) > 0xbf)
                return i;
        }
        i += length;
    }
    return -1;
}

} // namespace

std::optional<QString> undecodableArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (const qsizetype offset = firstInvalidUtf8(argv[i]); offset >= 0)
            return u"argument %1 is not valid UTF-8 at byte %2 (counting from 0); give names "
                   u"in UTF-8."_s.arg(i)
                       .arg(offset);
    }
    return std::nullopt;
}

} // namespace hueloom::app
