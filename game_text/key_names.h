#pragma once

// The game's names for keys, as its bind command reads a key argument and
// as it writes a key back. The numbers are facts of the game, recorded in
// the tests.

#include <QByteArrayView>
#include <QString>

namespace hueloom::game_text {

inline constexpr int kNoKey = -1;
// Keys 0-255 are the bytes; the modifier keys of either side (LEFTALT …
// RIGHTSHIFT) come after them, numbered here and compared by name.
inline constexpr int kFirstSideModifierKey = 256;
inline constexpr int kLastKeyNumber = kFirstSideModifierKey + 5;

// The key number a bind command's key argument names, or kNoKey:
// - one character: its byte, case kept ("A" is 65, not the "a" key); "\"
//   is read as "/" (47), as the console reads every backslash;
// - "0x" and two more characters: a hex number, lower-case digits only,
//   any other character counting as 0;
// - otherwise a key name, compared ignoring case.
int keyNumber(QByteArrayView keyBytes);
int keyNumber(const QString& keyText); // the text in Windows-1252

// The game's name for a key number: the character for printable ones
// (except '"', ';', '\'' and '\\'), the key's name, or "0x.." in hex for
// the other bytes; empty for no key.
QString keyName(int keyNumber);

} // namespace hueloom::game_text
