#include "escape_p.h"

#include <string_view>

namespace hueloom::game_text {

Escape escapeAt(const EncodedName& name, qsizetype i) {
    if (name.at(i) != '^' || name.at(i + 1) == '^')
        return {};
    switch (name.at(i + 1)) {
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case ':':
        return {2, EscapeType::ColourIndex};
    case '+':
    case '-':
        return {2, EscapeType::Colour};
    case 'r':
    case 'R':
        return {2, EscapeType::Command};
    case 'c':
    case 'C':
        if (name.at(i + 2) && name.at(i + 3) && name.at(i + 4))
            return {5, EscapeType::Colour};
        return {};
    case 'n':
    case 'N':
        if (name.at(i + 2))
            return {3, EscapeType::Command};
        return {};
    case 'i':
    case 'I':
        if (name.at(i + 2) && name.at(i + 3) && name.at(i + 4))
            return {5, EscapeType::Icon};
        return {};
    default:
        return {};
    }
}

bool isEscapeSelector(char byte) {
    return byte != '\0' &&
           std::string_view("0123456789:+-rRcCnNiI").find(byte) != std::string_view::npos;
}

} // namespace hueloom::game_text
