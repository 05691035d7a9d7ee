#pragma once

// The game's names for keys, as its bind command reads them
// (idKeyInput::StringToKeyNum) and prints them (idKeyInput::KeyNumToString).
// The Quake 4 SDK does not ship the engine's key code; the functions follow
// the Quake 4 engine and the name table is Doom 3's (framework/KeyInput.cpp).

#include <QByteArrayView>
#include <QString>

namespace hueloom::game_text {

inline constexpr int kNoKey = -1;

// The key number a bind command's key argument names, or kNoKey:
// - one character: its byte, case kept ("A" is 65, not the "a" key);
// - "0x" and two more characters: a hex number, lower-case digits only,
//   any other character counting as 0;
// - otherwise a name of the table, compared ignoring case.
int keyNumber(QByteArrayView keyBytes);
int keyNumber(const QString& keyText); // the text in Windows-1252

// The game's name for a key number: the character for printable ones
// (except '"', ';', '\'' and '\\'), the table's name, or "0x.." in hex.
QString keyName(int keyNumber);

} // namespace hueloom::game_text
