#pragma once

// The English sentences of the findings, apart from the rules that find
// them. Each is one plain sentence ending in a full stop.

#include <QString>

namespace hueloom::game_text::wording {

QString quoted(const QString& text);

// The name's codes.
QString codeCutShort(const QString& code);
QString customColourNotDigit(const QString& code);
QString unknownIcon(const QString& code);
QString zeroIsNotBlack();

// Characters of the name.
QString semicolon();
QString doubleQuote();
QString apostrophe();
QString backslash();
QString lineBreak();
QString nul();
QString percentAsDot();
QString byteFFEndsName();
QString notInCodePage(const QString& character);

// The whole name.
QString numericName(const QString& nameOnServer);
QString tooLongForBind(qsizetype bytes, int most);
QString tooLongForServer(int kept);

// What the console does with the bind line.
QString bufferOverflow();
QString invalidKey(const QString& key);
QString nothingBound(const QString& key);
QString keyNamedOtherwise(const QString& name, const QString& given);
QString keyWithBackslash(const QString& name, const QString& given);
QString keyNeverSent(const QString& name);
QString extraCommandOnExec(const QString& command);
QString extraCommandOnPress(const QString& command);
QString noBind();
QString bindOverflow(qsizetype bytes, int most);
QString settingExpanded();
QString nameNotSet();
// Hedged when the name changes where a "\\" is read as "/", which is less
// certain than the rest.
QString nameChanged(const QString& set, const QString& typed, bool throughBackslash);

} // namespace hueloom::game_text::wording
