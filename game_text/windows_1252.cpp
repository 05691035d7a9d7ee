#include "windows_1252.h"

#include <array>

namespace hueloom::game_text {

namespace {

// What bytes 0x80 to 0x9F stand for; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighBlock{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char toWindows1252Byte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == unit)
            return char(0x80 + i);
    }
    return '?';
}

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    forEachWindows1252Byte(text, [&bytes](char byte, qsizetype) { bytes.append(byte); });
    return bytes;
}

QChar characterOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? QChar(kHighBlock[byte - 0x80]) : QChar(char16_t(byte));
}

QString fromWindows1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(characterOf(static_cast<unsigned char>(byte)));
    return text;
}

} // namespace hueloom::game_text
