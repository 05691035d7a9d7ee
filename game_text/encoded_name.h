#pragma once

// A name as the game gets it, made once each time the player changes it:
// the Windows-1252 bytes the bind line carries, where each byte's character
// starts in the player's text, and where the caret codes are. Every rule
// that looks at the name (what the game draws, the counts, the findings,
// the bind line, the gradient) reads this instead of converting again.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace hueloom::game_text {

enum class CodeKind : std::uint8_t;

// One caret code of the name.
struct CaretCode {
    qsizetype byte = 0; // where its caret is
    int length = 0;     // its bytes, the caret included
    CodeKind kind{};
};

class EncodedName {
public:
    EncodedName();
    explicit EncodedName(const QString& text);
    // Bytes the game hands back (a name it set, say): each byte is one
    // character of the text.
    static EncodedName fromBytes(const QByteArray& bytes);

    const QString& text() const { return m_text; }
    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

    // The byte at i, or 0 past the end: the game's strings end in NUL.
    char at(qsizetype i) const { return i < m_bytes.size() ? m_bytes[i] : '\0'; }
    unsigned char byteAt(qsizetype i) const { return static_cast<unsigned char>(at(i)); }

    // Bytes up to the first NUL: all the game reads of the name.
    qsizetype readLength() const { return m_readLength; }

    // Where the character behind byte i starts in the text; at size(), the
    // text's length.
    int sourceStart(qsizetype byte) const { return m_sourceStart[std::size_t(byte)]; }
    int sourceLength(qsizetype first, qsizetype end) const {
        return sourceStart(end) - sourceStart(first);
    }
    // The player's characters behind bytes [first, end).
    QStringView sourceText(qsizetype first, qsizetype end) const {
        return QStringView(m_text).sliced(sourceStart(first), sourceLength(first, end));
    }

    // Every caret code in the bytes, in order, those after a NUL included.
    const std::vector<CaretCode>& codes() const { return m_codes; }
    // Characters the game shows: the bytes it reads that belong to no code,
    // line breaks left out.
    int visibleLength() const { return m_visibleLength; }

private:
    void findCodes();

    QString m_text;
    QByteArray m_bytes;
    std::vector<int> m_sourceStart;
    std::vector<CaretCode> m_codes;
    qsizetype m_readLength = 0;
    int m_visibleLength = 0;
};

} // namespace hueloom::game_text
