#pragma once

// The game sees a name as Windows-1252 bytes, but the player edits it as
// UTF-16 text: this keeps, for each byte, where its character starts in the
// text, so what the rules find in the bytes can be pointed at in the text.

#include <QByteArray>
#include <QString>

#include <vector>

namespace hueloom::game_text {

struct EncodedName {
    QByteArray bytes;
    // sourceStart[i]: index in the text of the character behind byte i;
    // one more entry holds the text's length.
    std::vector<int> sourceStart;

    // The byte at i, or 0 past the end: the game's strings end in NUL.
    char at(qsizetype i) const { return i < bytes.size() ? bytes[i] : '\0'; }
    unsigned char byteAt(qsizetype i) const { return static_cast<unsigned char>(at(i)); }
    int sourceLength(qsizetype first, qsizetype end) const {
        return sourceStart[std::size_t(end)] - sourceStart[std::size_t(first)];
    }
    // Bytes up to the first NUL: all the game ever reads of a C string.
    qsizetype cStringLength() const {
        const qsizetype nul = bytes.indexOf('\0');
        return nul < 0 ? bytes.size() : nul;
    }
};

EncodedName encodeName(const QString& text);

} // namespace hueloom::game_text
