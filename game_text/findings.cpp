#include "findings.h"

#include "caret_codes_p.h"
#include "encoded_name.h"
#include "finding_wording_p.h"
#include "icons.h"
#include "other_players.h"
#include "windows_1252.h"

#include <QSet>

#include <algorithm>

namespace hueloom::game_text {

namespace {

// A caret at byte i that starts no code although a code was meant: the
// caret is last, or the byte after it starts a code that has no room.
bool codeCutShortAt(const EncodedName& name, qsizetype i) {
    if (name.at(i) != '^')
        return false;
    const char selector = name.at(i + 1);
    if (selector == '\0')
        return true;
    const CodeShape shape = codeShapeAfterCaret(selector);
    return shape.kind != CodeKind::None && i + shape.length > name.readLength();
}

void addCodeFindings(const EncodedName& name, const IconDefined& defined,
                     std::vector<Finding>& findings) {
    const qsizetype end = name.readLength();
    const auto add = [&](FindingKind kind, qsizetype byte, const QString& message) {
        findings.push_back({kind, name.sourceStart(byte), message});
    };
    auto code = name.codes().begin();
    for (qsizetype i = 0; i < end;) {
        if (code == name.codes().end() || code->byte != i) {
            if (codeCutShortAt(name, i))
                add(FindingKind::CodeCutShort, i,
                    wording::codeCutShort(name.sourceText(i, end).toString()));
            ++i;
            continue;
        }
        const QString text = name.sourceText(i, i + code->length).toString();
        if (code->kind == CodeKind::CustomColour) {
            const QByteArrayView channels = QByteArrayView(name.bytes()).sliced(i + 2, 3);
            if (!std::all_of(channels.begin(), channels.end(),
                             [](char byte) { return byte >= '0' && byte <= '9'; }))
                add(FindingKind::CustomColourNotDigit, i, wording::customColourNotDigit(text));
        } else if (code->kind == CodeKind::Icon) {
            const QString key = fromWindows1252(QByteArrayView(name.bytes()).sliced(i + 2, 3));
            if (defined ? !defined(key) : iconKind(key).type == IconType::Unknown)
                add(FindingKind::UnknownIcon, i, wording::unknownIcon(text));
        } else if (name.at(i + 1) == '0') {
            add(FindingKind::ZeroIsNotBlack, i, wording::zeroIsNotBlack());
        }
        i += code->length;
        ++code;
    }
}

void addCharacterFindings(const EncodedName& name, std::vector<Finding>& findings) {
    // Made once: every finding of a kind shares its sentence.
    const QString semicolon = wording::semicolon();
    const QString doubleQuote = wording::doubleQuote();
    const QString apostrophe = wording::apostrophe();
    const QString backslash = wording::backslash();
    const QString lineBreak = wording::lineBreak();
    const QString nul = wording::nul();
    const QString percent = wording::percentAsDot();
    const QString byteFF = wording::byteFFEndsName();
    bool endedAtFF = false;
    // Each character the game lacks is said once, where it first is.
    QSet<QStringView> lacking;

    for (qsizetype i = 0; i < name.size(); ++i) {
        const auto add = [&](FindingKind kind, const QString& message) {
            findings.push_back({kind, name.sourceStart(i), message});
        };
        switch (name.byteAt(i)) {
        case ';':
            add(FindingKind::Semicolon, semicolon);
            break;
        case '"':
            add(FindingKind::DoubleQuote, doubleQuote);
            break;
        case '\'':
            add(FindingKind::Apostrophe, apostrophe);
            break;
        case '\\':
            add(FindingKind::Backslash, backslash);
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
            // The first ends the name; the others are past its end.
            if (!std::exchange(endedAtFF, true))
                add(FindingKind::ByteFFEndsName, byteFF);
            break;
        case '?':
            if (const QStringView character = name.sourceText(i, i + 1);
                character != u"?" && !lacking.contains(character)) {
                lacking.insert(character);
                add(FindingKind::NotInCodePage, wording::notInCodePage(character.toString()));
            }
            break;
        default:
            break;
        }
    }
}

void addWholeNameFindings(const EncodedName& name, std::vector<Finding>& findings) {
    if (serverAddsUnderscore(name)) {
        const QByteArray received = nameOthersReceive(name);
        findings.push_back({FindingKind::NumericName, -1,
                            wording::numericName(fromWindows1252(received.chopped(1)))});
    }
    const qsizetype bytes = name.size();
    if (bytes > kMaxNameBytesForBind)
        findings.push_back({FindingKind::TooLongForBind, -1,
                            wording::tooLongForBind(bytes, kMaxNameBytesForBind)});
    // Servers count only what they read: nothing after a NUL or a byte 255.
    const qsizetype read = name.readLength();
    const qsizetype beforeFF = QByteArrayView(name.bytes()).first(read).indexOf('\xFF');
    if ((beforeFF < 0 ? read : beforeFF) > kMaxServerNameBytes)
        findings.push_back(
            {FindingKind::TooLongForServer, -1, wording::tooLongForServer(kMaxServerNameBytes)});
}

} // namespace

std::vector<Finding> nameFindings(const EncodedName& name, const IconDefined& defined) {
    std::vector<Finding> findings;
    addCodeFindings(name, defined, findings);
    addCharacterFindings(name, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.position < b.position; });
    addWholeNameFindings(name, findings);
    return findings;
}

std::vector<Finding> nameFindings(const QString& name, const IconDefined& defined) {
    return nameFindings(EncodedName(name), defined);
}

bool breaksBind(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c == u';' || c == u'"' || c == u'\r' || c == u'\n' || c == u'\0';
    });
}

bool keyBreaksBind(const QString& key) {
    return key.trimmed().isEmpty() || breaksBind(key);
}

QString characterName(const QString& character) {
    return wording::characterName(character);
}

} // namespace hueloom::game_text
