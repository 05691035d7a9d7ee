#include "name_codes.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hueloom::main_window {

namespace {

struct Entry {
    std::int16_t index;
    std::string_view code;
};

constexpr std::array kColourCodes{
    Entry{0, "^0"}, Entry{1, "^1"}, Entry{2, "^2"}, Entry{3, "^3"}, Entry{4, "^4"},
    Entry{5, "^5"}, Entry{9, "^6"}, Entry{7, "^7"}, Entry{8, "^8"},
};

constexpr std::array kIconCodes{
    Entry{0, "^Iw01"}, Entry{1, "^Iw02"}, Entry{2, "^Iw03"}, Entry{3, "^Iw04"}, Entry{4, "^Iw05"},
    Entry{5, "^Iw06"}, Entry{6, "^Iw07"}, Entry{7, "^Iw08"}, Entry{8, "^Iw00"},
};

template <std::size_t N>
QString lookUp(const std::array<Entry, N>& table, std::int16_t index, const char* group) {
    for (const Entry& entry : table) {
        if (entry.index == index)
            return QString::fromLatin1(entry.code.data(), qsizetype(entry.code.size()));
    }
    throw std::out_of_range(std::string(group) + " has no member " + std::to_string(index));
}

} // namespace

QString colourCode(std::int16_t index) {
    return lookUp(kColourCodes, index, "color");
}

QString iconCode(std::int16_t index) {
    return lookUp(kIconCodes, index, "cmdIcon");
}

} // namespace hueloom::main_window
