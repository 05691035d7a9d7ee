#include "key_names.h"

#include "windows_1252.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

// Named keys, a run of numbered ones at a time: `count` keys called name
// followed by `first`, `first` + 1, … (a single key has count 0 and its
// name alone), numbered from `number` on.
struct KeyRun {
    std::string_view name;
    int number;
    int first = 0;
    int count = 0;

    constexpr int lastNumber() const { return number + std::max(count, 1) - 1; }
};

// Each group is in ascending order of key number, which the check below
// keeps true. Letters, digits and the other printable characters have no
// names: they name themselves.
constexpr KeyRun kTypingKeys[] = {
    {"TAB", 9},         {"ENTER", 13},     {"ESCAPE", 27},     {"SPACE", 32},
    {"APOSTROPHE", 39}, {"SEMICOLON", 59}, {"BACKSPACE", 127},
};
constexpr KeyRun kModifierAndSystemKeys[] = {
    {"COMMAND", 128}, {"CAPSLOCK", 129}, {"SCROLL", 130},      {"PAUSE", 132},
    {"LWIN", 137},    {"RWIN", 138},     {"MENU", 139},        {"ALT", 140},
    {"CTRL", 141},    {"SHIFT", 142},    {"PRINTSCREEN", 252},
};
// The modifier keys of either side. The game's configs bind them by name;
// their numbers in the game are not known, so they get numbers of their
// own past the bytes: no "0x.." and no single character names them, and
// they are only ever written back by name.
constexpr KeyRun kSideModifierKeys[] = {
    {"LEFTALT", kFirstSideModifierKey},       {"RIGHTALT", kFirstSideModifierKey + 1},
    {"LEFTCTRL", kFirstSideModifierKey + 2},  {"RIGHTCTRL", kFirstSideModifierKey + 3},
    {"LEFTSHIFT", kFirstSideModifierKey + 4}, {"RIGHTSHIFT", kFirstSideModifierKey + 5},
};
constexpr KeyRun kArrowKeys[] = {
    {"UPARROW", 133},
    {"DOWNARROW", 134},
    {"LEFTARROW", 135},
    {"RIGHTARROW", 136},
};
constexpr KeyRun kEditingKeys[] = {
    {"INS", 143}, {"DEL", 144}, {"PGDN", 145}, {"PGUP", 146}, {"HOME", 147}, {"END", 148},
};
constexpr KeyRun kFunctionKeys[] = {
    {"F", 149, 1, 12},
};
constexpr KeyRun kKeypadKeys[] = {
    {"KP_HOME", 165},  {"KP_UPARROW", 166},    {"KP_PGUP", 167}, {"KP_LEFTARROW", 168},
    {"KP_5", 169},     {"KP_RIGHTARROW", 170}, {"KP_END", 171},  {"KP_DOWNARROW", 172},
    {"KP_PGDN", 173},  {"KP_ENTER", 174},      {"KP_INS", 175},  {"KP_DEL", 176},
    {"KP_SLASH", 177}, {"KP_MINUS", 179},      {"KP_PLUS", 181}, {"KP_NUMLOCK", 182},
    {"KP_STAR", 183},  {"KP_EQUALS", 184},
};
constexpr KeyRun kMouseKeys[] = {
    {"MOUSE", 187, 1, 8},
    {"MWHEELDOWN", 195},
    {"MWHEELUP", 196},
};
// Joystick buttons, then the joystick's extra (AUX) buttons.
constexpr KeyRun kJoystickKeys[] = {
    {"JOY", 197, 1, 27}, {"JOY", 225, 28, 5}, {"AUX", 230, 1, 1},  {"AUX", 233, 2, 3},
    {"AUX", 237, 5, 4},  {"AUX", 243, 9, 6},  {"AUX", 250, 15, 2},
};

constexpr std::array<std::span<const KeyRun>, 9> kKeyGroups{
    kTypingKeys,   kModifierAndSystemKeys, kSideModifierKeys, kArrowKeys,
    kEditingKeys,  kFunctionKeys,          kKeypadKeys,       kMouseKeys,
    kJoystickKeys,
};

constexpr bool eachGroupAscends() {
    for (const std::span<const KeyRun> group : kKeyGroups) {
        for (std::size_t i = 1; i < group.size(); ++i) {
            if (group[i].number <= group[i - 1].lastNumber())
                return false;
        }
    }
    return true;
}
static_assert(eachGroupAscends());

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Whether the text names a key of the run, ignoring case; "F12" for the
// run F1-F12 takes the number written as the game writes it (no sign, no
// leading zero).
bool runHasName(const KeyRun& run, QByteArrayView text, int& number) {
    const auto stem = qsizetype(run.name.size());
    if (text.size() < stem)
        return false;
    for (qsizetype i = 0; i < stem; ++i) {
        if (upper(text[i]) != run.name[std::size_t(i)])
            return false;
    }
    const QByteArrayView digits = text.sliced(stem);
    if (!run.count) {
        number = run.number;
        return digits.isEmpty();
    }
    if (digits.isEmpty() || digits.size() > 2 || digits.front() == '0')
        return false;
    int index = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return false;
        index = index * 10 + (digit - '0');
    }
    number = run.number + index - run.first;
    return index >= run.first && index < run.first + run.count;
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return 0;
}

} // namespace

int keyNumber(QByteArrayView keyBytes) {
    if (keyBytes.isEmpty())
        return kNoKey;
    // The console reads a backslash as "/" (argument_reader.cpp).
    if (keyBytes.size() == 1)
        return keyBytes.front() == '\\' ? '/' : static_cast<unsigned char>(keyBytes.front());
    if (keyBytes.size() == 4 && keyBytes.startsWith("0x"))
        return hexValue(keyBytes[2]) * 16 + hexValue(keyBytes[3]);
    for (const std::span<const KeyRun> group : kKeyGroups) {
        for (const KeyRun& run : group) {
            if (int number = kNoKey; runHasName(run, keyBytes, number))
                return number;
        }
    }
    return kNoKey;
}

int keyNumber(const QString& keyText) {
    return keyNumber(QByteArrayView(toWindows1252(keyText)));
}

QString keyName(int keyNumber) {
    if (keyNumber < 0 || keyNumber > kLastKeyNumber)
        return {};
    const bool printable = keyNumber > ' ' && keyNumber < 127;
    if (printable && !QByteArrayView("\";'\\").contains(char(keyNumber)))
        return QString(QChar(keyNumber));
    for (const std::span<const KeyRun> group : kKeyGroups) {
        for (const KeyRun& run : group) {
            if (keyNumber < run.number || keyNumber > run.lastNumber())
                continue;
            const QString name = QString::fromLatin1(run.name.data(), qsizetype(run.name.size()));
            return run.count ? name + QString::number(run.first + keyNumber - run.number) : name;
        }
    }
    if (keyNumber > 255)
        return {};
    return u"0x%1"_s.arg(keyNumber, 2, 16, QLatin1Char('0'));
}

} // namespace hueloom::game_text
