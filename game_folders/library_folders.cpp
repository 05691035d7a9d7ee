#include "library_folders.h"

#include <optional>

namespace hueloom::game_folders {

namespace {

// One key and its value: a string, or a block of further keys.
struct KeyValue {
    QString key;
    QString value;
    std::vector<KeyValue> block;
    bool isBlock = false;
};

// Steam's files are shallow; anything deeper is not a library list, and the
// limit keeps a hostile file from exhausting the stack.
constexpr int kDeepestBlock = 16;

class Reader {
public:
    explicit Reader(QByteArrayView text)
        : m_text(text) {}

    // The keys up to the end of the text or of the enclosing block. Whatever
    // does not fit the format ends the reading; what was read before stays.
    std::vector<KeyValue> keys(int depth) {
        std::vector<KeyValue> found;
        while (!m_stopped) {
            const std::optional<Token> key = next();
            if (!key || key->kind == Token::Close)
                return found;
            const std::optional<Token> value = next();
            if (key->kind == Token::Open || !value || value->kind == Token::Close) {
                m_stopped = true;
                return found;
            }
            KeyValue entry{key->text, {}, {}, false};
            if (value->kind == Token::Open) {
                if (depth >= kDeepestBlock) {
                    m_stopped = true;
                    return found;
                }
                entry.isBlock = true;
                entry.block = keys(depth + 1);
            } else {
                entry.value = value->text;
            }
            found.push_back(std::move(entry));
        }
        return found;
    }

private:
    struct Token {
        enum Kind { Text, Open, Close } kind = Text;
        QString text;
    };

    // The next token; conditions such as [$WIN32] after a key or a value are
    // passed over.
    std::optional<Token> next() {
        while (true) {
            skipBlanksAndComments();
            if (m_at >= m_text.size())
                return std::nullopt;
            const char c = m_text[m_at];
            if (c == '{' || c == '}') {
                ++m_at;
                return Token{c == '{' ? Token::Open : Token::Close, {}};
            }
            if (c == '"')
                return quoted();
            const qsizetype start = m_at;
            while (m_at < m_text.size() && !isBlank(m_text[m_at]) && m_text[m_at] != '"' &&
                   m_text[m_at] != '{' && m_text[m_at] != '}')
                ++m_at;
            const QByteArrayView bare = m_text.sliced(start, m_at - start);
            if (!bare.startsWith('['))
                return Token{Token::Text, QString::fromUtf8(bare)};
        }
    }

    std::optional<Token> quoted() {
        ++m_at; // the opening quote
        QByteArray text;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            char c = m_text[m_at++];
            if (c == '\\' && m_at < m_text.size()) {
                const char escaped = m_text[m_at++];
                c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            }
            text.append(c);
        }
        if (m_at >= m_text.size()) // no closing quote: the file was cut short
            return std::nullopt;
        ++m_at;
        return Token{Token::Text, QString::fromUtf8(text)};
    }

    void skipBlanksAndComments() {
        while (m_at < m_text.size()) {
            if (isBlank(m_text[m_at])) {
                ++m_at;
            } else if (m_text.sliced(m_at).startsWith("//")) {
                while (m_at < m_text.size() && m_text[m_at] != '\n')
                    ++m_at;
            } else {
                return;
            }
        }
    }

    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    QByteArrayView m_text;
    qsizetype m_at = 0;
    bool m_stopped = false;
};

bool isNumber(const QString& key) {
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isKey(const KeyValue& entry, QStringView name) {
    return entry.key.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<QString> libraryFolders(QByteArrayView vdf) {
    std::vector<QString> folders;
    for (const KeyValue& list : Reader(vdf).keys(0)) {
        if (!list.isBlock || !isKey(list, u"libraryfolders"))
            continue;
        // Only the list's own numbered entries are libraries: the numbers
        // inside a library's "apps" block are games.
        for (const KeyValue& library : list.block) {
            if (!isNumber(library.key))
                continue;
            QString folder;
            if (!library.isBlock) {
                folder = library.value;
            } else {
                for (const KeyValue& field : library.block) {
                    if (!field.isBlock && isKey(field, u"path"))
                        folder = field.value;
                }
            }
            if (!folder.isEmpty())
                folders.push_back(folder);
        }
    }
    return folders;
}

} // namespace hueloom::game_folders
