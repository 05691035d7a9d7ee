#pragma once

// The game keeps text as 8-bit Windows-1252 bytes: the bind line is written
// to the config file in that code page and the game reads it back byte by
// byte. These convert between the player's text and those bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace hueloom::game_text {

// One byte per character; a character the code page lacks becomes "?", and a
// surrogate pair is one character. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control
// characters of the same number, as Windows converts them. No byte-order mark.
QByteArray toWindows1252(const QString& text);

// The characters the bytes stand for, by the same table.
QString fromWindows1252(QByteArrayView bytes);

// The character one byte stands for.
QChar characterOf(unsigned char byte);

// The byte for one UTF-16 unit that is not half of a surrogate pair; "?"
// when the code page lacks it.
char toWindows1252Byte(char16_t unit);

// Walks the text as toWindows1252 converts it, handing each byte with the
// index in the text of the character it stands for.
template <typename Take> void forEachWindows1252Byte(QStringView text, Take take) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isSurrogate()) {
            // A pair is one character the code page lacks; so is half a pair.
            const qsizetype start = i;
            if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            take('?', start);
        } else {
            take(toWindows1252Byte(unit.unicode()), i);
        }
    }
}

} // namespace hueloom::game_text
