#include "bind_record.h"

#include <QList>

#include <array>

namespace hueloom::config_tools {

namespace {

// What bytes 0x80 to 0x9F stand for. The five bytes the code page leaves
// undefined pass through as the control characters of the same number, as
// Windows converts them.
constexpr std::array<char32_t, 32> kHighBlock{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char toByte(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return char(character);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == character)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // Whole characters: a pair of surrogates is one character, one "?".
    for (const char32_t character : text.toUcs4())
        bytes.append(toByte(character));
    return bytes;
}

QByteArray bindRecord(const QString& text) {
    return toWindows1252(text) + kLineBreak;
}

} // namespace hueloom::config_tools
