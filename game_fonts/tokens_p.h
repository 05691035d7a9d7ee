#pragma once

#include <QByteArrayView>

namespace hueloom::game_fonts::detail {

// The tokens of the game's text files (materials, definitions), one pass,
// never looking back: braces, quoted strings (with their quotes) and words;
// comments are skipped, and one left open runs to the end.
class Tokens {
public:
    explicit Tokens(QByteArrayView text)
        : m_text(text) {}

    // The next token, or empty at the end.
    QByteArrayView next() {
        while (m_at < m_text.size()) {
            const char byte = m_text[m_at];
            if (byte > 0 && byte <= ' ') {
                ++m_at;
            } else if (startsWith("//")) {
                skipPast("\n", 2);
            } else if (startsWith("/*")) {
                const qsizetype start = m_at;
                if (!skipPast("*/", 2) && m_openComment < 0)
                    m_openComment = start;
            } else if (byte == '{' || byte == '}') {
                return m_text.sliced(m_at++, 1);
            } else if (byte == '"') {
                const qsizetype end = m_text.indexOf('"', m_at + 1);
                return take(end < 0 ? m_text.size() : end + 1);
            } else {
                qsizetype end = m_at;
                while (end < m_text.size() && !isBreak(m_text[end]))
                    ++end;
                return take(end);
            }
        }
        return {};
    }

    // Where a comment left open starts, or -1.
    qsizetype openComment() const { return m_openComment; }

private:
    static bool isBreak(char byte) {
        return (byte > 0 && byte <= ' ') || byte == '{' || byte == '}' || byte == '"';
    }
    bool startsWith(QByteArrayView prefix) const { return m_text.sliced(m_at).startsWith(prefix); }
    // False when the end is not there: the rest is skipped.
    bool skipPast(QByteArrayView end, qsizetype from) {
        const qsizetype found = m_text.indexOf(end, m_at + from);
        m_at = found < 0 ? m_text.size() : found + end.size();
        return found >= 0;
    }
    QByteArrayView take(qsizetype end) {
        const QByteArrayView token = m_text.sliced(m_at, end - m_at);
        m_at = end;
        return token;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
    qsizetype m_openComment = -1;
};

} // namespace hueloom::game_fonts::detail
