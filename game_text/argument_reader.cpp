// How the console reads one command into arguments. Each byte belongs to a
// class (kByteClasses below) and the class of the first byte of what comes
// next decides how it is read: a quoted piece, a word, a number or
// punctuation. Any byte that fits none of them ends the reading, and so
// does a quote that is never closed; what was read before stands.

#include "console_p.h"

#include "byte_classes_p.h"
#include "windows_1252.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace hueloom::game_text {

namespace {

struct Argument {
    QByteArray text;
    bool number = false;
};

// Reads the command's bytes; the byte that ended the command reads as the
// end of the text, and so does everything past the bytes given.
class Reader {
public:
    explicit Reader(const CommandText& command)
        : m_text(command.bytes)
        , m_length(command.length) {}

    qsizetype position() const { return m_at; }
    void goBackTo(qsizetype position) { m_at = position; }

    // The next argument, or nothing where the reading ends. A failed read
    // leaves the position where it gave up.
    std::optional<Argument> next() {
        if (!skipBlanksAndComments())
            return std::nullopt;
        const std::uint8_t here = classOf(0);
        if ((here & kDigit) || (byte(0) == '.' && (classOf(1) & kDigit)))
            return number();
        if (here & kQuote)
            return quoted();
        if (here & kWordStart)
            return word();
        return punctuation();
    }

private:
    char byte(qsizetype ahead) const {
        const qsizetype i = m_at + ahead;
        return i < m_text.size() && i != m_length ? m_text[i] : '\0';
    }
    std::uint8_t classOf(qsizetype ahead) const {
        return kByteClasses[static_cast<unsigned char>(byte(ahead))];
    }
    // Where the bytes readable from `at` end: the command's end, or past
    // it (where a number's "#" led) the end of the bytes given.
    qsizetype endFrom(qsizetype at) const { return at <= m_length ? m_length : m_text.size(); }
    // An argument's text ends where the text ends, even when its reading
    // went on past it.
    QByteArray since(qsizetype start) const {
        const qsizetype end = std::min(m_at, endFrom(start));
        return m_text.sliced(start, std::max<qsizetype>(end - start, 0)).toByteArray();
    }
    template <typename Test> void skipWhile(Test test) {
        while (byte(0) != '\0' && test(byte(0)))
            ++m_at;
    }

    // "//" runs to just past the next line feed; "/*" to just past the next
    // "*/" (its own "*" may be that one, as in "/*/") and one byte more.
    bool skipBlanksAndComments() {
        while (true) {
            while (classOf(0) & kBlank)
                ++m_at;
            if (byte(0) == '\0')
                return false;
            if (byte(0) == '/' && byte(1) == '/') {
                qsizetype ahead = 2;
                for (; byte(ahead) != '\n'; ++ahead) {
                    if (byte(ahead) == '\0')
                        return false;
                }
                m_at += ahead + 1;
            } else if (byte(0) == '/' && byte(1) == '*') {
                qsizetype ahead = 2;
                for (; !(byte(ahead) == '/' && byte(ahead - 1) == '*'); ++ahead) {
                    if (byte(ahead) == '\0')
                        return false;
                }
                if (byte(ahead + 1) == '\0')
                    return false;
                m_at += ahead + 2;
            } else {
                return true;
            }
        }
    }

    // Up to the same kind of quote, taken as it is; a line feed or the end
    // before it ends the reading.
    std::optional<Argument> quoted() {
        const char quote = byte(0);
        const qsizetype start = ++m_at;
        while (byte(0) != quote) {
            if (byte(0) == '\0' || byte(0) == '\n')
                return std::nullopt;
            ++m_at;
        }
        Argument argument{m_text.sliced(start, m_at - start).toByteArray()};
        ++m_at;
        return argument;
    }

    Argument word() {
        const qsizetype start = m_at++;
        while (classOf(0) & kWordInside)
            ++m_at;
        return {since(start)};
    }

    std::optional<Argument> number();

    std::optional<Argument> punctuation() {
        const QByteArrayView rest =
            m_text.sliced(std::min(m_at, m_text.size())).first(endFrom(m_at) - m_at);
        for (const std::string_view mark : kPunctuation) {
            if (rest.startsWith(QByteArrayView(mark.data(), qsizetype(mark.size())))) {
                m_at += qsizetype(mark.size());
                return Argument{QByteArray(mark.data(), qsizetype(mark.size()))};
            }
        }
        return std::nullopt;
    }

    QByteArrayView m_text;
    qsizetype m_length = 0;
    qsizetype m_at = 0;
};

// Whole numbers: "0x" hex, "0b" binary, a leading "0" octal, else decimal,
// with up to two of the suffixes l, L, u, U dropped. One dot (or an "e")
// makes a fraction: an exponent, or "#", the three bytes after it (four
// for "QNAN" and "SNAN") and any digits ("1.#INF0"), and one suffix f, F,
// l or L dropped. The bytes after "#" are taken blindly, the end of the
// command too: the reading then goes on in the next command's bytes, and
// the argument's text stops at the end. Three dots make an address with an
// optional ":port"; any other count of dots ends the reading.
std::optional<Argument> Reader::number() {
    enum class Shape { Whole, Fraction, Address } shape = Shape::Whole;
    const qsizetype start = m_at;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (byte(0) == '0' && byte(1) != '.') {
        const char base = byte(1);
        if (base == 'x' || base == 'X') {
            m_at += 2;
            skipWhile([&](char c) {
                return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            });
        } else if (base == 'b' || base == 'B') {
            m_at += 2;
            skipWhile([](char c) { return c == '0' || c == '1'; });
        } else {
            m_at += 1;
            skipWhile([](char c) { return c >= '0' && c <= '7'; });
        }
    } else {
        int dots = 0;
        skipWhile([&](char c) {
            dots += c == '.';
            return isDigit(c) || c == '.';
        });
        if (dots == 0 && byte(0) == 'e')
            dots = 1;
        if (dots == 1) {
            shape = Shape::Fraction;
            if (byte(0) == 'e') {
                ++m_at;
                if (byte(0) == '-' || byte(0) == '+')
                    ++m_at;
                skipWhile(isDigit);
            } else if (byte(0) == '#') {
                const QByteArrayView after = m_text.sliced(std::min(m_at + 1, m_text.size()));
                const int taken = after.startsWith("QNAN") || after.startsWith("SNAN") ? 5 : 4;
                m_at = std::min(m_at + taken, m_text.size());
                skipWhile(isDigit);
            }
        } else if (dots == 3) {
            shape = Shape::Address;
        } else if (dots > 1) {
            return std::nullopt;
        }
    }
    Argument argument{since(start), true};
    const auto isOneOf = [&](std::string_view set) {
        return byte(0) != '\0' && set.find(byte(0)) != std::string_view::npos;
    };
    if (shape == Shape::Fraction && isOneOf("fFlL")) {
        ++m_at;
    } else if (shape == Shape::Whole) {
        for (int dropped = 0; dropped < 2 && isOneOf("lLuU"); ++dropped)
            ++m_at;
    } else if (shape == Shape::Address && byte(0) == ':') {
        const qsizetype port = m_at++;
        skipWhile(isDigit);
        argument.text += m_text.sliced(port, m_at - port);
    }
    return argument;
}

} // namespace

// After the arguments are read one by one:
// - every "\" in an argument becomes "/", quoted or not;
// - a "-" (quoted or not) takes a number that follows it: "- 5" is "-5"; a
//   failed read after it is passed over and the reading goes on behind it;
// - a "$" is replaced by the value of the setting the next argument names;
//   "$" at the end ends the reading;
// - the first argument that would pass kMostArguments or kArgumentBytes
//   ends the reading.
ArgumentReading readArguments(const CommandText& command, const SettingValue& settingValue) {
    ArgumentReading reading;
    Reader reader(command);
    const auto next = [&]() -> std::optional<Argument> {
        std::optional<Argument> argument = reader.next();
        if (argument && argument->text.contains('\\')) {
            argument->text.replace('\\', '/');
            reading.readABackslash = true;
        }
        return argument;
    };
    int bytes = 0;
    while (reading.arguments.size() < kMostArguments) {
        std::optional<Argument> argument = next();
        if (!argument)
            break;
        if (argument->text == "-") {
            const qsizetype before = reader.position();
            if (const std::optional<Argument> after = next()) {
                if (after->number)
                    argument->text += after->text;
                else
                    reader.goBackTo(before);
            }
        }
        if (argument->text == "$") {
            reading.readASetting = true;
            const std::optional<Argument> name = next();
            if (!name)
                break;
            argument->text = settingValue(name->text);
        }
        bytes += int(argument->text.size()) + 1;
        if (bytes > kArgumentBytes)
            break;
        reading.arguments.append(argument->text);
    }
    return reading;
}

ArgumentReading readArguments(QByteArrayView command, const SettingValue& settingValue) {
    return readArguments(CommandText{command, command.size()}, settingValue);
}

QStringList tokenize(const QString& command) {
    const ArgumentReading reading =
        readArguments(toWindows1252(command), [](QByteArrayView) { return QByteArray(); });
    QStringList arguments;
    for (const QByteArray& argument : reading.arguments)
        arguments.append(fromWindows1252(argument));
    return arguments;
}

} // namespace hueloom::game_text
