#pragma once

// The game keeps text as 8-bit Windows-1252 bytes: the bind line is written
// to the config file in that code page and the game reads it back byte by
// byte. These convert between the player's text and those bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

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

} // namespace hueloom::game_text
