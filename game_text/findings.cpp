#include "findings.h"

#include "escape_p.h"
#include "icons.h"
#include "windows_1252.h"

#include <algorithm>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

QString quoted(const QString& text) {
    return u"\u201C"_s + text + u"\u201D"_s;
}

QString sourceText(const QString& name, const EncodedName& encoded, qsizetype first,
                   qsizetype end) {
    return name.mid(encoded.sourceStart[std::size_t(first)], encoded.sourceLength(first, end));
}

// How many bytes the code starting with this selector needs, "^" included.
int fullLength(char selector) {
    switch (selector) {
    case 'c':
    case 'C':
    case 'i':
    case 'I':
        return 5;
    case 'n':
    case 'N':
        return 3;
    default:
        return 2;
    }
}

void addCodeFindings(const QString& name, const EncodedName& encoded,
                     std::vector<Finding>& findings) {
    const qsizetype end = encoded.cStringLength();
    for (qsizetype i = 0; i < end;) {
        const int position = encoded.sourceStart[std::size_t(i)];
        const Escape escape = escapeAt(encoded, i);
        if (escape.length == 0) {
            const char next = encoded.at(i + 1);
            const bool selectorCutShort = isEscapeSelector(next) && i + fullLength(next) > end;
            if (encoded.at(i) == '^' && (next == '\0' || selectorCutShort)) {
                const QString code = sourceText(name, encoded, i, end);
                findings.push_back({FindingKind::CodeCutShort, position,
                                    u"The code "_s + quoted(code) +
                                        u" is cut short by the end of the name, so the game "
                                        "shows it as plain characters."_s});
            }
            ++i;
            continue;
        }
        const QString code = sourceText(name, encoded, i, i + escape.length);
        const char selector = encoded.at(i + 1);
        if (selector == 'c' || selector == 'C') {
            const bool digits =
                std::all_of(encoded.bytes.begin() + i + 2, encoded.bytes.begin() + i + 5,
                            [](char byte) { return byte >= '0' && byte <= '9'; });
            if (!digits) {
                findings.push_back({FindingKind::CustomColourNotDigit, position,
                                    u"The custom colour "_s + quoted(code) +
                                        u" has a character that is not a digit; the game still "
                                        "reads it as a colour, from the character's code."_s});
            }
        } else if (escape.type == EscapeType::Icon) {
            const QString key = fromWindows1252(QByteArrayView(encoded.bytes).sliced(i + 2, 3));
            if (iconKind(key).type == IconType::Unknown) {
                findings.push_back({FindingKind::UnknownIcon, position,
                                    u"The picture code "_s + quoted(code) +
                                        u" is not a picture the game is known to have; the game "
                                        "draws nothing for a picture it does not have."_s});
            }
        } else if (selector == '0') {
            findings.push_back({FindingKind::ZeroIsNotBlack, position,
                                u"\u201C^0\u201D is not black: it gives the usual colour of the "
                                "place the name is shown (white on the scoreboard); "
                                "\u201C^9\u201D is black."_s});
        }
        i += escape.length;
    }
}

void addCharacterFindings(const QString& name, const EncodedName& encoded,
                          std::vector<Finding>& findings) {
    // Built once: every finding of a kind shares its message.
    const QString semicolon =
        u"The game's console splits the command at \u201C;\u201D: pressing the key sets the "
        "name only up to it and runs the rest as another command."_s;
    const QString doubleQuote = u"The game's console ends the bind's quoted text at "
                                "\u201C\"\u201D, so the name comes out wrong or empty."_s;
    const QString apostrophe =
        u"The game's console ends the quoted name at the apostrophe and rebuilds it from the "
        "pieces (\u201Cit's\u201D becomes \u201Cit s\u201D)."_s;
    const QString lineBreak = u"A line break ends the line in the config file; the rest of the "
                              "name is read as another command."_s;
    const QString nul = u"The game stops reading the config file at this NUL character."_s;
    const QString percent =
        u"Servers pass \u201C%\u201D on as \u201C.\u201D, so other players see a dot."_s;
    const QString byteFF = u"Servers end the name at \u201C\u00FF\u201D: other players see "
                           "only what comes before it."_s;

    for (qsizetype i = 0; i < encoded.bytes.size(); ++i) {
        const int position = encoded.sourceStart[std::size_t(i)];
        const auto add = [&](FindingKind kind, const QString& message) {
            findings.push_back({kind, position, message});
        };
        switch (encoded.byteAt(i)) {
        case ';':
            add(FindingKind::Semicolon, semicolon);
            break;
        case '"':
            add(FindingKind::DoubleQuote, doubleQuote);
            break;
        case '\'':
            add(FindingKind::Apostrophe, apostrophe);
            break;
        case '\r':
        case '\n':
            add(FindingKind::LineBreak, lineBreak);
            break;
        case '\0':
            add(FindingKind::Nul, nul);
            break;
        case '%':
            add(FindingKind::PercentAsDot, percent);
            break;
        case 0xFF:
            add(FindingKind::ByteFFEndsName, byteFF);
            break;
        case '?': {
            const QString character = sourceText(name, encoded, i, i + 1);
            if (character != u"?"_s) {
                add(FindingKind::NotInCodePage, u"The game has no "_s + quoted(character) +
                                                    u"; the bind writes \u201C?\u201D instead."_s);
            }
            break;
        }
        default:
            break;
        }
    }
}

// idStr::IsNumeric: an optional "-", digits and at most one ".". Nothing at
// all counts too.
bool isNumeric(QByteArrayView text) {
    if (text.startsWith('-'))
        text = text.sliced(1);
    bool dot = false;
    for (const char byte : text) {
        if (byte >= '0' && byte <= '9')
            continue;
        if (byte == '.' && !dot) {
            dot = true;
            continue;
        }
        return false;
    }
    return true;
}

// The name as a server holds it: idBitMsg::ReadString turns "%" into ".",
// ends at byte 0xFF, and ReadDeltaDict keeps 1023 bytes.
QByteArray serverName(const EncodedName& encoded) {
    QByteArray bytes = encoded.bytes.left(encoded.cStringLength());
    const qsizetype ff = bytes.indexOf('\xFF');
    if (ff >= 0)
        bytes.truncate(ff);
    bytes.truncate(kMaxServerNameBytes);
    bytes.replace('%', '.');
    return bytes;
}

void addNameFindings(const EncodedName& encoded, std::vector<Finding>& findings) {
    const QByteArray onServer = serverName(encoded);
    if (isNumeric(onServer)) {
        const QString message =
            onServer.isEmpty()
                ? u"Servers add \u201C_\u201D to an empty name."_s
                : u"Servers add \u201C_\u201D to a name that reads as a number, so it shows as "_s +
                      quoted(fromWindows1252(onServer) + u'_') + u'.';
        findings.push_back({FindingKind::NumericName, -1, message});
    }
    const qsizetype bytes = encoded.bytes.size();
    if (bytes > kMaxNameBytesForBind) {
        findings.push_back(
            {FindingKind::TooLongForBind, -1,
             u"The name has %1 bytes; the game's bind command holds names of at most %2, and a "
             "longer one overflows it (the game may crash)."_s.arg(bytes)
                 .arg(kMaxNameBytesForBind)});
    }
    if (bytes > kMaxServerNameBytes) {
        findings.push_back(
            {FindingKind::TooLongForServer, -1,
             u"Servers keep only the first %1 bytes of a name."_s.arg(kMaxServerNameBytes)});
    }
}

} // namespace

std::vector<Finding> nameFindings(const QString& name) {
    const EncodedName encoded = encodeName(name);
    std::vector<Finding> findings;
    addCodeFindings(name, encoded, findings);
    addCharacterFindings(name, encoded, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.position < b.position; });
    addNameFindings(encoded, findings);
    return findings;
}

bool breaksBind(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c == u';' || c == u'"' || c == u'\r' || c == u'\n' || c == u'\0';
    });
}

} // namespace hueloom::game_text
