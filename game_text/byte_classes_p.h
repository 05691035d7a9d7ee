#pragma once

// The console's view of a command's bytes: what class each byte belongs to
// when arguments are read (argument_reader.cpp), and the punctuation it
// knows.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace hueloom::game_text {

enum ByteClass : std::uint8_t {
    kEnd = 1 << 0,        // NUL: the text stops here
    kBlank = 1 << 1,      // bytes 1 to 32, skipped between arguments
    kDigit = 1 << 2,      // 0-9
    kWordStart = 1 << 3,  // letters, "_", "/", "\" and "."
    kWordInside = 1 << 4, // what a word runs on over: the above, digits and ":"
    kQuote = 1 << 5,      // " and '
};

// The letters of the upper half: Windows-1252's (Š Œ Ž š œ ž Ÿ, then
// À to ÿ except × and ÷) and the bytes that are letters in its Central
// European sibling, Windows-1250 (Ť Ź ť ź Ł Ą Ż ł ą ż), which the game
// counts as letters too. "¿" (0xBF) is among them, so it starts a word.
inline constexpr std::string_view kUpperHalfLetters =
    "\x8A\x8C\x8D\x8E\x8F\x9A\x9C\x9D\x9E\x9F\xA3\xA5\xAF\xB3\xB9\xBF";

inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    const auto mark = [&](unsigned byte, std::uint8_t bits) { classes[byte] |= bits; };
    mark(0, kEnd);
    for (unsigned byte = 1; byte <= ' '; ++byte)
        mark(byte, kBlank);
    for (unsigned byte = '0'; byte <= '9'; ++byte)
        mark(byte, kDigit | kWordInside);
    const auto letter = [&](unsigned byte) { mark(byte, kWordStart | kWordInside); };
    for (unsigned byte = 'a'; byte <= 'z'; ++byte) {
        letter(byte);
        letter(byte - 'a' + 'A');
    }
    for (unsigned byte = 0xC0; byte <= 0xFF; ++byte) {
        if (byte != 0xD7 && byte != 0xF7)
            letter(byte);
    }
    for (const char byte : kUpperHalfLetters)
        letter(static_cast<unsigned char>(byte));
    for (const unsigned byte : {'_', '/', '\\', '.'})
        letter(byte);
    mark(':', kWordInside);
    mark('"', kQuote);
    mark('\'', kQuote);
    return classes;
}();

// The punctuation the console knows, longest first, so the first match is
// the longest; within one length by byte.
inline constexpr std::array<std::string_view, 53> kPunctuation{
    "...", "<<=", ">>=",                                                         // three bytes
    "!=",  "##",  "%=",  "&&",   "&=", "*=", "++", "+=", "--", "-=", "->", ".*", // two bytes
    "/=",  "::",  "<<",  "<=",   "==", ">=", ">>", "^=", "|=", "||",             //
    "!",   "#",   "$",   "%",    "&",  "(",  ")",  "*",  "+",  ",",  "-",  ".",  // one byte
    "/",   ":",   ";",   "<",    "=",  ">",  "?",  "[",  "\\", "]",  "^",  "{",  //
    "|",   "}",   "~",   "\xA1", // the inverted exclamation mark
};

// Longer first, then by unsigned byte: the order kPunctuation keeps.
constexpr bool comesBefore(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return a.size() > b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return false;
}
static_assert(std::adjacent_find(kPunctuation.begin(), kPunctuation.end(),
                                 [](std::string_view a, std::string_view b) {
                                     return !comesBefore(a, b);
                                 }) == kPunctuation.end());

} // namespace hueloom::game_text
