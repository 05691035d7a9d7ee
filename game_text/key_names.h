#pragma once

// The game's names for keys, as its bind command reads a key argument and
// as it writes a key back. The numbers are facts of the game, recorded in
// the tests.

#include <QByteArrayView>
#include <QString>

namespace hueloom::game_text {

inline constexpr int kNoKey = -1;

// The key number a bind command's key argument names, or kNoKey:
// - one character: its byte, case kept ("A" is 65, not the "a" key);
// - "0x" and two more characters: a hex number, lower-case digits only,
//   any other character counting as 0;
// - otherwise a key name, compared ignoring case.
int keyNumber(QByteArrayView keyBytes);
int keyNumber(const QString& keyText); // the text in Windows-1252

// The game's name for a key number: the character for printable ones
// (except '"', ';', '\'' and '\\'), the key's name, or "0x.." in hex.
QString keyName(int keyNumber);

} // namespace hueloom::game_text
