#pragma once

// The bytes the bind writer appends: the preview's text in the game's 8-bit
// code page, Windows-1252, then a carriage return and a line feed.

#include <QByteArray>
#include <QString>

namespace hueloom::config_tools {

inline constexpr char kLineBreak[] = "\r\n";

// The text as it is, one byte per character ("?" for a character the code
// page lacks, no byte-order mark), followed by the line break.
QByteArray bindRecord(const QString& text);

} // namespace hueloom::config_tools
