#include "findings.h"

#include "caret_codes_p.h"
#include "encoded_name.h"
#include "finding_wording_p.h"
#include "icons.h"
#include "windows_1252.h"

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

void addCodeFindings(const EncodedName& name, std::vector<Finding>& findings) {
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
            if (iconKind(key).type == IconType::Unknown)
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
    const QString lineBreak = wording::lineBreak();
    const QString nul = wording::nul();
    const QString percent = wording::percentAsDot();
    const QString byteFF = wording::byteFFEndsName();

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
        case '?':
            if (const QStringView character = name.sourceText(i, i + 1); character != u"?")
                add(FindingKind::NotInCodePage, wording::notInCodePage(character.toString()));
            break;
        default:
            break;
        }
    }
}

// A name that reads as a number: an optional "-", digits and at most one
// ".". Nothing at all counts too.
bool readsAsNumber(QByteArrayView text) {
    if (text.startsWith('-'))
        text = text.sliced(1);
    bool dot = false;
    for (const char byte : text) {
        if (byte == '.' && !dot)
            dot = true;
        else if (byte < '0' || byte > '9')
            return false;
    }
    return true;
}

// The name as a server passes it on: "%" turned into ".", ended at byte
// 0xFF, at most kMaxServerNameBytes bytes.
QByteArray nameOnServer(const EncodedName& name) {
    QByteArray bytes = name.bytes().left(name.readLength());
    if (const qsizetype ff = bytes.indexOf('\xFF'); ff >= 0)
        bytes.truncate(ff);
    bytes.truncate(kMaxServerNameBytes);
    bytes.replace('%', '.');
    return bytes;
}

void addWholeNameFindings(const EncodedName& name, std::vector<Finding>& findings) {
    const QByteArray onServer = nameOnServer(name);
    if (readsAsNumber(onServer))
        findings.push_back(
            {FindingKind::NumericName, -1, wording::numericName(fromWindows1252(onServer))});
    const qsizetype bytes = name.size();
    if (bytes > kMaxNameBytesForBind)
        findings.push_back({FindingKind::TooLongForBind, -1,
                            wording::tooLongForBind(bytes, kMaxNameBytesForBind)});
    if (bytes > kMaxServerNameBytes)
        findings.push_back(
            {FindingKind::TooLongForServer, -1, wording::tooLongForServer(kMaxServerNameBytes)});
}

} // namespace

std::vector<Finding> nameFindings(const EncodedName& name) {
    std::vector<Finding> findings;
    addCodeFindings(name, findings);
    addCharacterFindings(name, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.position < b.position; });
    addWholeNameFindings(name, findings);
    return findings;
}

std::vector<Finding> nameFindings(const QString& name) {
    return nameFindings(EncodedName(name));
}

bool breaksBind(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c == u';' || c == u'"' || c == u'\r' || c == u'\n' || c == u'\0';
    });
}

} // namespace hueloom::game_text
