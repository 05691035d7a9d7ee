#include "console_model.h"

#include "bind_line.h"
#include "key_names.h"
#include "windows_1252.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <string_view>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype kCommandBufferSize = 0x10000; // idCmdSystemLocal::MAX_CMD_BUFFER
constexpr int kMaxCommandArgs = 64;               // idCmdArgs::MAX_COMMAND_ARGS
constexpr int kMaxCommandString = 2048;           // idCmdArgs::MAX_COMMAND_STRING

// idStr::CharIsAlpha: upperCaseCharacter[] is set for ASCII letters and the
// Western and Central European letters of the upper half.
bool isAlpha(char c) {
    constexpr std::string_view kUpperHalfLetters =
        "\x8A\x8C\x8D\x8E\x8F\x9A\x9C\x9D\x9E\x9F\xA3\xA5\xAF\xB3\xB9\xBF";
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'))
        return true;
    if (byte >= 0xC0)
        return byte != 0xD7 && byte != 0xF7;
    return byte >= 0x80 && kUpperHalfLetters.find(c) != std::string_view::npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The lexer compares a plain char, signed on the game's compiler.
bool isAboveBlank(char c) {
    return static_cast<signed char>(c) > ' ';
}

// idStr::Icmp folds ASCII letters only.
bool sameIgnoringCase(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// The punctuation idLexer knows, longest first (default_punctuations[],
// with Raven's inverted exclamation mark; its inverted question mark, 0xBF,
// is a letter to CharIsAlpha and never gets here).
constexpr QByteArrayView kPunctuation[] = {
    ">>=", "<<=", "...", "##", "&&", "||", ">=", "<=", "==", "!=", "*=",   "/=", "%=", "+=",
    "-=",  "++",  "--",  "&=", "|=", "^=", ">>", "<<", "->", "::", ".*",   "*",  "/",  "%",
    "+",   "-",   "=",   "&",  "|",  "^",  "~",  "!",  ">",  "<",  ".",    ",",  ";",  ":",
    "?",   "(",   ")",   "{",  "}",  "[",  "]",  "\\", "#",  "$",  "\xA1",
};

enum class TokenType { String, Literal, Number, Name, Punctuation };

struct Token {
    QByteArray text;
    TokenType type = TokenType::Name;
};

// idLexer::ReadToken with the flags idCmdArgs::TokenizeString sets:
// LEXFL_NOERRORS | LEXFL_NOWARNINGS | LEXFL_NOSTRINGCONCAT | LEXFL_ALLOWPATHNAMES |
// LEXFL_NOSTRINGESCAPECHARS | LEXFL_ALLOWIPADDRESSES. A read that fails (an
// unclosed quote, a number with two dots, an unknown character) ends the
// command's arguments.
class Lexer {
public:
    explicit Lexer(QByteArrayView text)
        : m_text(text) {}

    bool readToken(Token& token) {
        m_lastPosition = m_position;
        token = {};
        if (!readWhiteSpace())
            return false;
        const char c = current();
        if (isDigit(c) || (c == '.' && isDigit(at(m_position + 1))))
            return readNumber(token);
        if (c == '"' || c == '\'')
            return readString(token, c);
        if (isAlpha(c) || c == '_' || c == '/' || c == '\\' || c == '.') {
            readName(token);
            return true;
        }
        return readPunctuation(token);
    }

    // idLexer::CheckTokenType(TT_NUMBER): takes the next token when it is a
    // number, else steps back; a failed read does not step back.
    bool checkNumber(Token& token) {
        Token next;
        if (!readToken(next))
            return false;
        if (next.type == TokenType::Number) {
            token = next;
            return true;
        }
        m_position = m_lastPosition;
        return false;
    }

private:
    char at(qsizetype i) const { return i < m_text.size() ? m_text[i] : '\0'; }
    char current() const { return at(m_position); }
    char advance() { return at(++m_position); }
    void take(Token& token) {
        token.text.append(current());
        ++m_position;
    }

    // Blanks are every byte up to ' ' (Quake 4 compares them unsigned), then
    // "//" to the end of the line and "/* */" plus the one character after it.
    bool readWhiteSpace() {
        while (true) {
            while (static_cast<unsigned char>(current()) <= ' ') {
                if (!current())
                    return false;
                ++m_position;
            }
            if (current() == '/' && at(m_position + 1) == '/') {
                ++m_position;
                do {
                    if (!advance())
                        return false;
                } while (current() != '\n');
                if (!advance())
                    return false;
                continue;
            }
            if (current() == '/' && at(m_position + 1) == '*') {
                ++m_position;
                while (true) {
                    if (!advance())
                        return false;
                    if (current() == '/' && at(m_position - 1) == '*')
                        break;
                }
                if (!advance() || !advance())
                    return false;
                continue;
            }
            return true;
        }
    }

    bool readString(Token& token, char quote) {
        token.type = quote == '"' ? TokenType::String : TokenType::Literal;
        ++m_position;
        while (current() != quote) {
            if (current() == '\0' || current() == '\n')
                return false;
            take(token);
        }
        ++m_position;
        return true;
    }

    void readName(Token& token) {
        token.type = TokenType::Name;
        do {
            take(token);
        } while (isAlpha(current()) || isDigit(current()) || current() == '_' || current() == '/' ||
                 current() == '\\' || current() == ':' || current() == '.');
    }

    bool readNumber(Token& token) {
        token.type = TokenType::Number;
        enum class Kind { Integer, Float, IpAddress } kind = Kind::Integer;
        const char second = at(m_position + 1);
        if (current() == '0' && second != '.') {
            if (second == 'x' || second == 'X') {
                take(token);
                take(token);
                while (isDigit(current()) || (current() >= 'a' && current() <= 'f') ||
                       (current() >= 'A' && current() <= 'F'))
                    take(token);
            } else if (second == 'b' || second == 'B') {
                take(token);
                take(token);
                while (current() == '0' || current() == '1')
                    take(token);
            } else {
                take(token);
                while (current() >= '0' && current() <= '7')
                    take(token);
            }
        } else {
            int dots = 0;
            while (isDigit(current()) || current() == '.') {
                dots += current() == '.';
                take(token);
            }
            if (current() == 'e' && dots == 0)
                dots = 1;
            if (dots == 1) {
                kind = Kind::Float;
                if (current() == 'e') {
                    take(token);
                    if (current() == '-' || current() == '+')
                        take(token);
                    while (isDigit(current()))
                        take(token);
                } else if (current() == '#') {
                    // "1.#INF": the lexer looks for INF, IND or NAN while still
                    // on the '#', never finds them, and takes four characters.
                    for (int i = 0; i < 4 && current(); ++i)
                        take(token);
                    while (isDigit(current()))
                        take(token);
                }
            } else if (dots > 1) {
                if (dots != 3)
                    return false;
                kind = Kind::IpAddress;
            }
        }
        // Type suffixes are skipped, not kept.
        if (kind == Kind::Float && isAboveBlank(current())) {
            const char c = current();
            if (c == 'f' || c == 'F' || c == 'l' || c == 'L')
                ++m_position;
        } else if (kind == Kind::Integer && isAboveBlank(current())) {
            for (int i = 0; i < 2; ++i) {
                const char c = current();
                if (c != 'l' && c != 'L' && c != 'u' && c != 'U')
                    break;
                ++m_position;
            }
        } else if (kind == Kind::IpAddress && current() == ':') {
            take(token);
            while (isDigit(current()))
                take(token);
        }
        return true;
    }

    bool readPunctuation(Token& token) {
        const QByteArrayView rest = m_text.sliced(std::min(m_position, m_text.size()));
        for (const QByteArrayView punctuation : kPunctuation) {
            if (rest.startsWith(punctuation)) {
                token.type = TokenType::Punctuation;
                token.text = punctuation.toByteArray();
                m_position += punctuation.size();
                return true;
            }
        }
        return false;
    }

    QByteArrayView m_text;
    qsizetype m_position = 0;
    qsizetype m_lastPosition = 0;
};

// The settings the model knows while a line runs: only ui_name, once set.
struct Settings {
    std::optional<QByteArray> uiName;
    bool expanded = false;

    QByteArray value(QByteArrayView name) const {
        if (uiName && sameIgnoringCase(name, "ui_name"))
            return *uiName;
        return {};
    }
};

using Args = QList<QByteArray>;

// idCmdArgs::TokenizeString(text, false).
Args tokenizeBytes(QByteArrayView text, Settings& settings) {
    Lexer lexer(text);
    Args args;
    int total = 0;
    while (args.size() < kMaxCommandArgs) {
        Token token;
        if (!lexer.readToken(token))
            break;
        if (token.text == "-") {
            Token number;
            if (lexer.checkNumber(number))
                token.text = "-" + number.text;
        }
        if (token.text == "$") {
            settings.expanded = true;
            if (!lexer.readToken(token))
                break;
            token.text = settings.value(token.text);
        }
        if (total + token.text.size() + 1 > kMaxCommandString)
            break;
        args.append(token.text);
        total += int(token.text.size()) + 1;
    }
    return args;
}

// idCmdSystemLocal::ExecuteCommandBuffer's cut: a line break, or ';' after
// an even number of '"' since the command's start.
QList<QByteArrayView> splitBuffer(QByteArrayView buffer) {
    QList<QByteArrayView> commands;
    qsizetype start = 0;
    while (start < buffer.size()) {
        int quotes = 0;
        qsizetype i = start;
        for (; i < buffer.size(); ++i) {
            const char c = buffer[i];
            quotes += c == '"';
            if ((quotes & 1) == 0 && c == ';')
                break;
            if (c == '\n' || c == '\r')
                break;
        }
        commands.append(buffer.sliced(start, i - start));
        start = i + 1;
    }
    return commands;
}

// idCmdArgs::Args(start, -1): the arguments joined by single blanks.
QByteArray joined(const Args& args, qsizetype start) {
    QByteArray text;
    for (qsizetype i = start; i < args.size(); ++i) {
        if (i > start)
            text.append(' ');
        text.append(args[i]);
    }
    return text;
}

QStringList decoded(const Args& args) {
    QStringList list;
    list.reserve(args.size());
    for (const QByteArray& arg : args)
        list.append(fromWindows1252(arg));
    return list;
}

QString quoted(const QString& text) {
    return u"\u201C"_s + text + u"\u201D"_s;
}

bool isCommand(const Args& args, QByteArrayView name) {
    return sameIgnoringCase(args.first(), name);
}

// The commands whose effect the model follows; any other runs unseen.
class Console {
public:
    // Returns true when the command sets ui_name.
    bool run(const Args& args) {
        if (isCommand(args, "bind")) {
            bind(args);
        } else if (isCommand(args, "unbind")) {
            // Key_Unbind_f
            if (args.size() == 2) {
                const int key = keyNumber(QByteArrayView(args[1]));
                if (key != kNoKey)
                    bindings[key] = {};
            }
        } else if (isCommand(args, "unbindall")) {
            bindings.clear();
        } else if (isCommand(args, "set") || isCommand(args, "seta") || isCommand(args, "sets") ||
                   isCommand(args, "setu") || isCommand(args, "sett")) {
            // idCVarSystemLocal::Set_f and its A, S, U, T forms.
            if (args.size() >= 2 && sameIgnoringCase(args[1], "ui_name")) {
                settings.uiName = joined(args, 2);
                return true;
            }
        } else if (isCommand(args, "reset")) {
            // idCVarSystemLocal::Reset_f: back to the default (SysCvar.cpp).
            if (args.size() == 2 && sameIgnoringCase(args[1], "ui_name")) {
                settings.uiName = "Player";
                return true;
            }
        } else if (isCommand(args, "ui_name")) {
            // idCVarSystemLocal::Command: a setting's name alone prints it.
            if (args.size() >= 2) {
                settings.uiName = joined(args, 1);
                return true;
            }
        }
        return false;
    }

    // Key_Bind_f: "bind" alone prints its usage, "bind KEY" the key's
    // binding; otherwise the rest, joined by blanks, into char cmd[1024].
    void bind(const Args& args) {
        if (args.size() < 3)
            return;
        const int key = keyNumber(QByteArrayView(args[1]));
        if (key != kNoKey)
            bindings[key] = joined(args, 2);
    }

    QByteArray binding(int key) const {
        const auto found = bindings.find(key);
        return found == bindings.end() ? QByteArray() : found->second;
    }

    Settings settings;
    std::map<int, QByteArray> bindings;
};

struct Expectation {
    std::optional<QString> key;
    std::optional<QString> name;
};

void addFinding(BindOutcome& outcome, FindingKind kind, const QString& message) {
    outcome.findings.push_back({kind, -1, message});
}

ConsoleCommand describe(QByteArrayView text, const Args& args) {
    return {fromWindows1252(text), decoded(args)};
}

// Checks the line's first bind command and returns the key it binds.
std::optional<int> checkBind(const Args& args, BindOutcome& outcome,
                             const std::optional<QString>& typedKey) {
    outcome.keyText = fromWindows1252(args[1]);
    const int key = keyNumber(QByteArrayView(args[1]));
    if (key == kNoKey) {
        addFinding(outcome, FindingKind::InvalidKey,
                   u"The game has no key called "_s + quoted(outcome.keyText) +
                       u", so the line binds nothing."_s);
        return std::nullopt;
    }
    if (args.size() == 2) {
        addFinding(outcome, FindingKind::NothingBound,
                   u"Nothing follows the key "_s + quoted(outcome.keyText) +
                       u", so the bind command only shows what the key does."_s);
        return std::nullopt;
    }
    const QString name = keyName(key);
    const QString given = typedKey.value_or(outcome.keyText);
    if (QString::compare(name, given, Qt::CaseInsensitive) != 0) {
        addFinding(outcome, FindingKind::KeyNamedOtherwise,
                   u"The game binds the key it calls "_s + quoted(name) + u", not "_s +
                       quoted(given) + u'.');
    }
    if (key >= 'A' && key <= 'Z') {
        addFinding(outcome, FindingKind::KeyNeverSent,
                   u"The game names letter keys in lower case: "_s + quoted(name) +
                       u" is a key number the keyboard never sends."_s);
    }
    return key;
}

BindOutcome simulate(const QString& line, const Expectation& expected) {
    BindOutcome outcome;
    Console console;

    // idCmdSystemLocal::Exec_f inserts the file as a C string plus "\n".
    QByteArray file = toWindows1252(line);
    const qsizetype nul = file.indexOf('\0');
    if (nul >= 0)
        file.truncate(nul);
    if (file.size() + 1 > kCommandBufferSize) {
        addFinding(outcome, FindingKind::BufferOverflow,
                   u"The line does not fit the game's command buffer (64 KB), so none of it "
                   "runs."_s);
        return outcome;
    }
    file.append('\n');

    std::optional<int> key;
    bool sawBind = false;
    for (const QByteArrayView text : splitBuffer(file)) {
        const Args args = tokenizeBytes(text, console.settings);
        if (args.isEmpty())
            continue;
        outcome.commandsOnExec.push_back(describe(text, args));
        if (!sawBind && isCommand(args, "bind") && args.size() >= 2) {
            sawBind = true;
            key = checkBind(args, outcome, expected.key);
        } else {
            addFinding(outcome, FindingKind::ExtraCommandOnExec,
                       u"Reading the config also runs "_s + quoted(decoded(args).join(u' ')) +
                           u'.');
        }
        console.run(args);
    }
    if (!sawBind) {
        addFinding(outcome, FindingKind::NoBind,
                   u"The line runs no bind command with a key, so no key is bound."_s);
    }

    if (key) {
        outcome.boundKey = keyName(*key);
        const QByteArray binding = console.binding(*key);
        outcome.boundText = fromWindows1252(binding);
        if (binding.size() > kMaxBoundTextBytes) {
            addFinding(
                outcome, FindingKind::BindOverflow,
                u"The bound command has %1 bytes; the game's bind command holds at most "
                "%2, and a longer one overflows it (the game may crash)."_s.arg(binding.size())
                    .arg(kMaxBoundTextBytes));
        }
        // idKeyInput::ExecKeyBinding appends the binding and a "\n".
        if (!binding.isEmpty()) {
            const QByteArray buffer = binding + '\n';
            for (const QByteArrayView text : splitBuffer(buffer)) {
                const Args args = tokenizeBytes(text, console.settings);
                if (args.isEmpty())
                    continue;
                outcome.commandsOnPress.push_back(describe(text, args));
                if (!console.run(args)) {
                    addFinding(outcome, FindingKind::ExtraCommandOnPress,
                               u"Pressing the key also runs "_s + quoted(decoded(args).join(u' ')) +
                                   u'.');
                }
            }
        }
    }

    if (console.settings.expanded) {
        addFinding(outcome, FindingKind::SettingExpanded,
                   u"The game reads \u201C$\u201D as the start of a setting's value "
                   "(\u201C$name\u201D); this model takes any such value as empty."_s);
    }
    if (console.settings.uiName)
        outcome.nameSet = fromWindows1252(*console.settings.uiName);
    if (key && !outcome.nameSet) {
        addFinding(outcome, FindingKind::NameNotSet,
                   u"Pressing the key does not change the name."_s);
    }
    if (expected.name && outcome.nameSet) {
        QByteArray name = toWindows1252(*expected.name);
        const qsizetype end = name.indexOf('\0');
        if (end >= 0)
            name.truncate(end);
        if (*outcome.nameSet != fromWindows1252(name)) {
            addFinding(outcome, FindingKind::NameChanged,
                       u"The game sets the name to "_s + quoted(*outcome.nameSet) + u", not "_s +
                           quoted(*expected.name) + u'.');
        }
    }
    return outcome;
}

} // namespace

QStringList splitCommands(const QString& text) {
    const QByteArray bytes = toWindows1252(text);
    QStringList commands;
    for (const QByteArrayView command : splitBuffer(bytes))
        commands.append(fromWindows1252(command));
    return commands;
}

QStringList tokenize(const QString& command) {
    Settings settings;
    return decoded(tokenizeBytes(toWindows1252(command), settings));
}

BindOutcome simulateConfigLine(const QString& line) {
    return simulate(line, {});
}

BindOutcome simulateBind(const QString& key, const QString& name) {
    return simulate(bindLine(key, name), {key, name});
}

} // namespace hueloom::game_text
