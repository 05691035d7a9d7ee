#include "key_names.h"

#include "windows_1252.h"

#include <QLatin1StringView>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

struct KeyName {
    QLatin1StringView name;
    int number;
};

// Doom 3's keynames[] with the numbers of its keyNum_t.
constexpr KeyName kKeyNames[] = {
    {"TAB"_L1, 9},
    {"ENTER"_L1, 13},
    {"ESCAPE"_L1, 27},
    {"SPACE"_L1, 32},
    {"BACKSPACE"_L1, 127},
    {"UPARROW"_L1, 133},
    {"DOWNARROW"_L1, 134},
    {"LEFTARROW"_L1, 135},
    {"RIGHTARROW"_L1, 136},
    {"ALT"_L1, 140},
    {"RIGHTALT"_L1, 253},
    {"CTRL"_L1, 141},
    {"SHIFT"_L1, 142},
    {"LWIN"_L1, 137},
    {"RWIN"_L1, 138},
    {"MENU"_L1, 139},
    {"COMMAND"_L1, 128},
    {"CAPSLOCK"_L1, 129},
    {"SCROLL"_L1, 130},
    {"PRINTSCREEN"_L1, 252},
    {"F1"_L1, 149},
    {"F2"_L1, 150},
    {"F3"_L1, 151},
    {"F4"_L1, 152},
    {"F5"_L1, 153},
    {"F6"_L1, 154},
    {"F7"_L1, 155},
    {"F8"_L1, 156},
    {"F9"_L1, 157},
    {"F10"_L1, 158},
    {"F11"_L1, 159},
    {"F12"_L1, 160},
    {"INS"_L1, 143},
    {"DEL"_L1, 144},
    {"PGDN"_L1, 145},
    {"PGUP"_L1, 146},
    {"HOME"_L1, 147},
    {"END"_L1, 148},
    {"MOUSE1"_L1, 187},
    {"MOUSE2"_L1, 188},
    {"MOUSE3"_L1, 189},
    {"MOUSE4"_L1, 190},
    {"MOUSE5"_L1, 191},
    {"MOUSE6"_L1, 192},
    {"MOUSE7"_L1, 193},
    {"MOUSE8"_L1, 194},
    {"MWHEELUP"_L1, 196},
    {"MWHEELDOWN"_L1, 195},
    {"JOY1"_L1, 197},
    {"JOY2"_L1, 198},
    {"JOY3"_L1, 199},
    {"JOY4"_L1, 200},
    {"JOY5"_L1, 201},
    {"JOY6"_L1, 202},
    {"JOY7"_L1, 203},
    {"JOY8"_L1, 204},
    {"JOY9"_L1, 205},
    {"JOY10"_L1, 206},
    {"JOY11"_L1, 207},
    {"JOY12"_L1, 208},
    {"JOY13"_L1, 209},
    {"JOY14"_L1, 210},
    {"JOY15"_L1, 211},
    {"JOY16"_L1, 212},
    {"JOY17"_L1, 213},
    {"JOY18"_L1, 214},
    {"JOY19"_L1, 215},
    {"JOY20"_L1, 216},
    {"JOY21"_L1, 217},
    {"JOY22"_L1, 218},
    {"JOY23"_L1, 219},
    {"JOY24"_L1, 220},
    {"JOY25"_L1, 221},
    {"JOY26"_L1, 222},
    {"JOY27"_L1, 223},
    {"JOY28"_L1, 225},
    {"JOY29"_L1, 226},
    {"JOY30"_L1, 227},
    {"JOY31"_L1, 228},
    {"JOY32"_L1, 229},
    {"AUX1"_L1, 230},
    {"AUX2"_L1, 233},
    {"AUX3"_L1, 234},
    {"AUX4"_L1, 235},
    {"AUX5"_L1, 237},
    {"AUX6"_L1, 238},
    {"AUX7"_L1, 239},
    {"AUX8"_L1, 240},
    {"AUX9"_L1, 243},
    {"AUX10"_L1, 244},
    {"AUX11"_L1, 245},
    {"AUX12"_L1, 246},
    {"AUX13"_L1, 247},
    {"AUX14"_L1, 248},
    {"AUX15"_L1, 250},
    {"AUX16"_L1, 251},
    {"KP_HOME"_L1, 165},
    {"KP_UPARROW"_L1, 166},
    {"KP_PGUP"_L1, 167},
    {"KP_LEFTARROW"_L1, 168},
    {"KP_5"_L1, 169},
    {"KP_RIGHTARROW"_L1, 170},
    {"KP_END"_L1, 171},
    {"KP_DOWNARROW"_L1, 172},
    {"KP_PGDN"_L1, 173},
    {"KP_ENTER"_L1, 174},
    {"KP_INS"_L1, 175},
    {"KP_DEL"_L1, 176},
    {"KP_SLASH"_L1, 177},
    {"KP_MINUS"_L1, 179},
    {"KP_PLUS"_L1, 181},
    {"KP_NUMLOCK"_L1, 182},
    {"KP_STAR"_L1, 183},
    {"KP_EQUALS"_L1, 184},
    {"PAUSE"_L1, 132},
    // A raw semicolon separates commands and a raw apostrophe starts a quote.
    {"SEMICOLON"_L1, ';'},
    {"APOSTROPHE"_L1, '\''},
};

// idStr::Icmp folds ASCII letters only; the table's names are ASCII.
bool sameIgnoringCase(QByteArrayView bytes, QLatin1StringView name) {
    if (bytes.size() != name.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (fold(bytes[i]) != fold(name[i].toLatin1()))
            return false;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

QChar hexCharacter(int value) {
    return QChar(value <= 9 ? '0' + value : 'a' + value - 10);
}

} // namespace

int keyNumber(QByteArrayView keyBytes) {
    if (keyBytes.isEmpty())
        return kNoKey;
    if (keyBytes.size() == 1)
        return static_cast<unsigned char>(keyBytes[0]);
    if (keyBytes.size() == 4 && keyBytes[0] == '0' && keyBytes[1] == 'x')
        return hexDigit(keyBytes[2]) * 16 + hexDigit(keyBytes[3]);
    for (const KeyName& key : kKeyNames) {
        if (sameIgnoringCase(keyBytes, key.name))
            return key.number;
    }
    return kNoKey;
}

int keyNumber(const QString& keyText) {
    return keyNumber(QByteArrayView(toWindows1252(keyText)));
}

QString keyName(int keyNumber) {
    if (keyNumber < 0 || keyNumber > 255)
        return {};
    if (keyNumber > 32 && keyNumber < 127 && keyNumber != '"' && keyNumber != ';' &&
        keyNumber != '\'' && keyNumber != '\\')
        return QString(QChar(keyNumber));
    for (const KeyName& key : kKeyNames) {
        if (key.number == keyNumber)
            return key.name;
    }
    return u"0x"_s + hexCharacter(keyNumber >> 4) + hexCharacter(keyNumber & 15);
}

} // namespace hueloom::game_text
