#include "finding_wording_p.h"

#include <QList>

#include <algorithm>

namespace hueloom::game_text::wording {

using namespace Qt::StringLiterals;

QString quoted(const QString& text) {
    return u"\u201C"_s + text + u"\u201D"_s;
}

QString codeCutShort(const QString& code) {
    return u"The code "_s + quoted(code) +
           u" is cut short by the end of the name, so the game shows it as plain characters."_s;
}

QString customColourNotDigit(const QString& code) {
    return u"The custom colour "_s + quoted(code) +
           u" has a character that is not a digit; the game still reads it as a colour, from "
           "the character's code."_s;
}

QString unknownIcon(const QString& code) {
    return u"Nothing in the game's files defines the picture code "_s + quoted(code) +
           u", so the game draws nothing for it and leaves no room (unless a mod defines it)."_s;
}

QString zeroIsNotBlack() {
    return u"\u201C^0\u201D is not black: it gives the usual colour of the place the name is "
           "shown (white on the scoreboard); \u201C^9\u201D is black."_s;
}

// The characters the console reads in its own way. Each sentence states the
// rule alone: what it makes of this name as a whole is the bind's outcome,
// told once by the findings about the bind, so the two never disagree.
QString semicolon() {
    return u"The game's console ends a command at \u201C;\u201D unless it is inside double "
           "quotes."_s;
}

QString doubleQuote() {
    return u"The game's console ends the bind's quoted text at \u201C\"\u201D."_s;
}

QString apostrophe() {
    return u"The game's console ends a piece in single quotes at the next apostrophe and reads "
           "what follows as further words."_s;
}

// A backslash becoming a slash is how the game's console is known to read
// it, but it has not been seen in the retail game: the sentence says so.
QString backslash() {
    return u"The game's console most likely reads every \u201C\\\u201D as \u201C/\u201D, "
           "quoted or not (not confirmed in the retail game)."_s;
}

QString lineBreak() {
    return u"A line break is no character the game shows: it ends the line in the config file, "
           "and the console reads the rest as another command."_s;
}

QString nul() {
    return u"The game stops reading the config file at this NUL character."_s;
}

QString percentAsDot() {
    return u"Servers pass \u201C%\u201D on as \u201C.\u201D, so other players see a dot."_s;
}

QString byteFFEndsName() {
    return u"Servers end the name at \u201C\u00FF\u201D: other players see only what comes "
           "before it."_s;
}

// A character that shows nothing (a control character, say) is named by
// its code point, so that two of them read apart.
QString characterName(const QString& character) {
    const char32_t code = character.toUcs4().value(0);
    const bool shows = std::all_of(character.begin(), character.end(), [](QChar c) {
        return c.isSurrogate() || (c.isPrint() && !c.isSpace());
    });
    if (shows)
        return quoted(character);
    return u"U+%1"_s.arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
}

QString notInCodePage(const QString& character) {
    return u"The game has no "_s + characterName(character) +
           u"; the bind writes \u201C?\u201D instead."_s;
}

QString numericName(const QString& nameOnServer) {
    if (nameOnServer.isEmpty())
        return u"Servers add \u201C_\u201D to an empty name."_s;
    return u"Servers add \u201C_\u201D to a name that reads as a number, so it shows as "_s +
           quoted(nameOnServer + u'_') + u'.';
}

QString tooLongForBind(qsizetype bytes, int most) {
    return u"The name has %1 bytes; the game's bind command holds names of at most %2, and a "
           "longer one overflows it (the game may crash)."_s.arg(bytes)
               .arg(most);
}

QString tooLongForServer(int kept) {
    return u"Servers keep only the first %1 bytes of a name."_s.arg(kept);
}

QString bufferOverflow() {
    return u"The line does not fit the game's command buffer (64 KB), so none of it runs."_s;
}

QString invalidKey(const QString& key) {
    return u"The game has no key called "_s + quoted(key) + u", so the line binds nothing."_s;
}

QString nothingBound(const QString& key) {
    return u"Nothing follows the key "_s + quoted(key) +
           u", so the bind command only shows what the key does."_s;
}

QString keyNamedOtherwise(const QString& name, const QString& given) {
    return u"The game binds the key it calls "_s + quoted(name) + u", not "_s + quoted(given) +
           u'.';
}

QString keyWithBackslash(const QString& name, const QString& given) {
    return u"The game most likely binds the key it calls "_s + quoted(name) + u", not "_s +
           quoted(given) + u": its console reads \u201C\\\u201D as \u201C/\u201D."_s;
}

QString keyNeverSent(const QString& name) {
    return u"The game names letter keys in lower case: "_s + quoted(name) +
           u" is a key number the keyboard never sends."_s;
}

QString extraCommandOnExec(const QString& command) {
    return u"Reading the config also runs "_s + quoted(command) + u'.';
}

QString extraCommandOnPress(const QString& command) {
    return u"Pressing the key also runs "_s + quoted(command) + u'.';
}

QString noBind() {
    return u"The line runs no bind command with a key, so no key is bound."_s;
}

QString bindOverflow(qsizetype bytes, int most) {
    return u"The bound command has %1 bytes; the game's bind command holds at most %2, and a "
           "longer one overflows it (the game may crash)."_s.arg(bytes)
               .arg(most);
}

QString settingExpanded() {
    return u"The game reads \u201C$\u201D as the start of a setting's value (\u201C$name\u201D); "
           "only the settings the line itself sets are known here, and any other is taken as "
           "empty."_s;
}

QString nameNotSet() {
    return u"Pressing the key does not change the name."_s;
}

QString nameChanged(const QString& set, const QString& typed, bool throughBackslash) {
    return (throughBackslash ? u"The game most likely sets the name to "_s
                             : u"The game sets the name to "_s) +
           quoted(set) + u", not "_s + quoted(typed) + u'.';
}

} // namespace hueloom::game_text::wording
