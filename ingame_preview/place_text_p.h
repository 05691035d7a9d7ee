#pragma once

// The game's text as the places draw it, byte by byte: each byte's glyph in
// the colour the codes before it give, and the icons. The place's own colour
// (with its alpha) is where the text starts, and what "^0" and "^r" return
// to; codes change red, green and blue and keep the alpha.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace hueloom::ingame_preview {

struct Rgba {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct TextItem {
    enum class Kind { Glyph, Icon };
    Kind kind = Kind::Glyph;
    unsigned char byte = 0; // a glyph's
    QString icon;           // an icon's three-byte code
    Rgba colour;            // each channel clamped to 0-1
    qsizetype offset = 0;   // where its bytes start in the text
    // The bytes of the last code before it: [start, start + length); and
    // of the last that is not an icon.
    qsizetype codeStart = 0;
    qsizetype codeLength = 0;
    qsizetype colourStart = 0;
    qsizetype colourLength = 0;
};

// Whether the game draws an icon for the code.
using IconTest = std::function<bool(const QString& code)>;

// The text up to its first NUL, with the place's colour to start in.
std::vector<TextItem> textItems(QByteArrayView bytes, Rgba placeColour, const IconTest& drawsIcon);

// The text with its codes removed, as the team kill feed shows a name:
// every code goes whole, and a caret that starts no code stays while the
// byte after it goes, so "^^1" leaves a live "^1".
QByteArray withoutCodes(QByteArrayView bytes);

} // namespace hueloom::ingame_preview
