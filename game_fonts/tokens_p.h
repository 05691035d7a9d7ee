#pragma once

#include "read_check.h"

#include <QByteArrayView>

#include <algorithm>

namespace hueloom::game_fonts::detail {

// The tokens of the game's text files (materials, definitions), one pass,
// never looking back: braces, quoted strings (with their quotes) and words;
// comments are skipped, and one left open runs to the end. The check is
// asked as the scan moves on; told to stop, the tokens end there.
class Tokens {
public:
    explicit Tokens(QByteArrayView text, const ReadCheck* check = nullptr)
        : m_text(text)
        , m_pace(check) {}

    // The next token, or empty at the end.
    QByteArrayView next() {
        while (m_pace.at(m_at) && m_at < m_text.size()) {
            const char byte = m_text[m_at];
            if (byte > 0 && byte <= ' ') {
                ++m_at;
            } else if (startsWith("//")) {
                skipPast("\n", 2);
            } else if (startsWith("/*")) {
                const qsizetype start = m_at;
                if (!skipPast("*/", 2) && !m_pace.stopped() && m_openComment < 0)
                    m_openComment = start;
            } else if (byte == '{' || byte == '}') {
                return m_text.sliced(m_at++, 1);
            } else if (byte == '"') {
                const qsizetype end = find("\"", m_at + 1);
                if (m_pace.stopped())
                    return {};
                return take(end < 0 ? m_text.size() : end + 1);
            } else {
                qsizetype end = m_at;
                while (end < m_text.size() && !isBreak(m_text[end]) && m_pace.at(end))
                    ++end;
                if (m_pace.stopped())
                    return {};
                return take(end);
            }
        }
        return {};
    }

    // Where a comment left open starts, or -1.
    qsizetype openComment() const { return m_openComment; }
    // Whether the check said stop.
    bool stopped() const { return m_pace.stopped(); }

private:
    static bool isBreak(char byte) {
        return (byte > 0 && byte <= ' ') || byte == '{' || byte == '}' || byte == '"';
    }
    bool startsWith(QByteArrayView prefix) const { return m_text.sliced(m_at).startsWith(prefix); }
    // Where end next starts from from on, or -1: the rest searched a unit at
    // a time, the check asked between.
    qsizetype find(QByteArrayView end, qsizetype from) {
        for (qsizetype start = from; start < m_text.size() && m_pace.at(start);) {
            const qsizetype stop = std::min(m_text.size(), start + kReadUnit);
            const qsizetype found = m_text.first(stop).indexOf(end, start);
            if (found >= 0)
                return found;
            if (stop == m_text.size())
                break;
            start = stop - (end.size() - 1);
        }
        return -1;
    }
    // False when the end is not there: the rest is skipped.
    bool skipPast(QByteArrayView end, qsizetype from) {
        const qsizetype found = find(end, m_at + from);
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
    ReadPace m_pace;
};

// The tokens of materials and guides, each word split further at the
// punctuation of their calls and expressions: "(", ")", "," and "*" stand
// alone. One token of look-ahead; one pass. The check is asked as the words
// are scanned and as they are split: a word of a megabyte of parentheses is
// a megabyte of lexemes.
class Lexemes {
public:
    explicit Lexemes(QByteArrayView text, const ReadCheck* check = nullptr)
        : m_text(text)
        , m_tokens(text, check)
        , m_pace(check) {}

    // The next lexeme, or empty at the end.
    QByteArrayView next() {
        const QByteArrayView lexeme = peek();
        m_hasPeeked = false;
        return lexeme;
    }
    QByteArrayView peek() {
        if (!m_hasPeeked) {
            m_peeked = take();
            m_hasPeeked = true;
        }
        return m_peeked;
    }
    qsizetype openComment() const { return m_tokens.openComment(); }
    // Whether the check said stop.
    bool stopped() const { return m_tokens.stopped() || m_pace.stopped(); }

private:
    static bool isPunctuation(char byte) {
        return byte == '(' || byte == ')' || byte == ',' || byte == '*';
    }
    QByteArrayView take() {
        if (m_rest.isEmpty()) {
            const QByteArrayView token = m_tokens.next();
            if (token.isEmpty() || token.front() == '"' || token.front() == '{' ||
                token.front() == '}')
                return token;
            m_rest = token;
        }
        const qsizetype at = m_rest.data() - m_text.data();
        qsizetype end = 1;
        if (!isPunctuation(m_rest.front())) {
            while (end < m_rest.size() && !isPunctuation(m_rest[end]) &&
                   (end % kReadUnit != 0 || m_pace.at(at + end)))
                ++end;
        }
        if (!m_pace.at(at + end)) {
            m_rest = {};
            return {};
        }
        const QByteArrayView lexeme = m_rest.first(end);
        m_rest = m_rest.sliced(end);
        return lexeme;
    }

    QByteArrayView m_text;
    Tokens m_tokens;
    ReadPace m_pace;
    QByteArrayView m_rest; // of the word being split
    QByteArrayView m_peeked;
    bool m_hasPeeked = false;
};

} // namespace hueloom::game_fonts::detail
