#pragma once

// The bytes the bind writer appends: the preview's text in the game's 8-bit
// code page, Windows-1252, then a carriage return and a line feed.

#include <QByteArray>
#include <QString>

namespace hueloom::config_tools {

inline constexpr char kLineBreak[] = "\r\n";

// One byte per character; a character the code page lacks becomes "?".
// No byte-order mark.
QByteArray toWindows1252(const QString& text);

// The text as it is, encoded, followed by the line break.
QByteArray bindRecord(const QString& text);

} // namespace hueloom::config_tools
