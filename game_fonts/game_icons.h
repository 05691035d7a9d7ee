#pragma once

// An icon as the game draws it, as data: how its picture is coloured, and
// the icons the game's own files define, which stand in when no
// installation is read. Nothing here draws.

#include <QColor>
#include <QLatin1StringView>
#include <QSize>
#include <QStringView>

#include <array>
#include <span>

namespace hueloom::game_fonts {

// Red, green, blue and alpha, from 0 to 1.
using Rgba = std::array<float, 4>;

// How a picture is coloured when drawn: each of red, green, blue and alpha
// is a fixed number, or a number times one channel of the text colour (the
// parm0 to parm3 of a material's stage). By default all four are a fixed 1:
// the picture as it is.
struct IconColour {
    struct Channel {
        float factor = 1;
        int textChannel = -1; // 0 red, 1 green, 2 blue, 3 alpha; -1 for none

        friend bool operator==(const Channel&, const Channel&) = default;
    };
    std::array<Channel, 4> channels; // red, green, blue, alpha

    // The text colour whole: a picture without a material of its own, or a
    // stage that says "colored".
    static IconColour ofText();
    // Fixed red, green and blue, the alpha the text's.
    static IconColour fixedWithTextAlpha(float red, float green, float blue);

    // The colour the picture is multiplied by for a text colour, each
    // channel clamped to 0-1.
    Rgba forText(const Rgba& text) const;
    // Whether any channel follows the text colour.
    bool followsText() const;

    friend bool operator==(const IconColour&, const IconColour&) = default;
};

// An icon the game's own files define: its key, its picture's size in
// pixels, its colour, and the colour its picture is drawn in (the weapons'
// are white; the quad damage's is cyan).
struct ShippedIcon {
    QLatin1StringView key;
    QSize size;
    IconColour colour;
    QRgb picture = 0xffffffff;
};

// Every icon the game's own files define, by key.
std::span<const ShippedIcon> shippedIcons();
// The shipped icon of the key (case matters), or null: a key the game's
// files do not define draws nothing.
const ShippedIcon* shippedIcon(QStringView key);

} // namespace hueloom::game_fonts
