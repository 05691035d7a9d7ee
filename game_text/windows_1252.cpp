#include "windows_1252.h"

#include "encoded_name_p.h"

#include <array>

namespace hueloom::game_text {

namespace {

// What bytes 0x80 to 0x9F stand for; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighBlock{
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

EncodedName encodeName(const QString& text) {
    // Written in place: a name can be long, and this is read on every change.
    EncodedName encoded;
    encoded.bytes.resize(text.size());
    encoded.sourceStart.resize(std::size_t(text.size()) + 1);
    char* byte = encoded.bytes.data();
    int* start = encoded.sourceStart.data();
    const QChar* units = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        *start++ = int(i);
        const QChar unit = units[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && units[i + 1].isLowSurrogate()) {
            *byte++ = '?';
            ++i;
        } else if (unit.isSurrogate()) {
            *byte++ = '?';
        } else {
            *byte++ = toByte(unit.unicode());
        }
    }
    *start++ = int(text.size());
    encoded.bytes.truncate(byte - encoded.bytes.constData());
    encoded.sourceStart.resize(std::size_t(start - encoded.sourceStart.data()));
    return encoded;
}

QByteArray toWindows1252(const QString& text) {
    return encodeName(text).bytes;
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
