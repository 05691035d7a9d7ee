#include "game_icons.h"

#include <algorithm>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;

constexpr IconColour textAlpha(float red, float green, float blue) {
    IconColour colour;
    colour.channels = {{{red, -1}, {green, -1}, {blue, -1}, {1, 3}}};
    return colour;
}

constexpr IconColour kOfText{{{{1, 0}, {1, 1}, {1, 2}, {1, 3}}}};
constexpr IconColour kWhite = textAlpha(1, 1, 1);
constexpr QSize kWeaponSize{32, 32};

// By where the player meets them. The kill feed's pictures are white, each
// tinted by a colour of its own whatever the text's; the scoreboard's and
// the menus' pictures take the text colour. The colours of w00-w05, w08 and
// w09 are not known here: white stands in.
const ShippedIcon kShipped[] = {
    // The kill feed: weapons, deaths without one, the quad damage.
    {"w00"_L1, kWeaponSize, kWhite},
    {"w01"_L1, kWeaponSize, kWhite},
    {"w02"_L1, kWeaponSize, kWhite},
    {"w03"_L1, kWeaponSize, kWhite},
    {"w04"_L1, kWeaponSize, kWhite},
    {"w05"_L1, kWeaponSize, kWhite},
    {"w06"_L1, kWeaponSize, textAlpha(1, 0.2f, 0)},
    {"w07"_L1, kWeaponSize, textAlpha(0, 1, 0)},
    {"w08"_L1, kWeaponSize, kWhite},
    {"w09"_L1, kWeaponSize, kWhite},
    {"w10"_L1, kWeaponSize, textAlpha(1, 0.75f, 0.25f)},
    {"dm0"_L1, kWeaponSize, kWhite},
    {"dm1"_L1, kWeaponSize, textAlpha(0, 1, 0.65f)},
    {"qad"_L1, QSize(64, 64), kWhite, 0xff00ffff},
    // A teammate's health and armour on the HUD.
    {"teh"_L1, kWeaponSize, textAlpha(1, 1, 0)},
    {"tea"_L1, kWeaponSize, textAlpha(1, 0, 0)},
    // The scoreboard: friends, voice chat, flags, readiness.
    {"fde"_L1, kWeaponSize, kOfText},
    {"fdd"_L1, kWeaponSize, kOfText},
    {"vce"_L1, kWeaponSize, kOfText},
    {"vcd"_L1, kWeaponSize, kOfText},
    {"flm"_L1, kWeaponSize, kOfText},
    {"fls"_L1, kWeaponSize, kOfText},
    {"yrd"_L1, kWeaponSize, kOfText},
    {"nrd"_L1, kWeaponSize, kOfText},
    // The main menu's.
    {"fve"_L1, kWeaponSize, kOfText},
    {"pse"_L1, kWeaponSize, kOfText},
    {"dse"_L1, kWeaponSize, kOfText},
    {"pbe"_L1, kWeaponSize, kOfText},
    {"rpe"_L1, kWeaponSize, kOfText},
    {"arr"_L1, kWeaponSize, kOfText},
    // The scoreboard menu's arena powerups.
    {"rgn"_L1, kWeaponSize, kOfText},
    {"grd"_L1, kWeaponSize, kOfText},
    {"dbl"_L1, kWeaponSize, kOfText},
    {"sct"_L1, kWeaponSize, kOfText},
};

} // namespace

IconColour IconColour::ofText() {
    return kOfText;
}

IconColour IconColour::fixedWithTextAlpha(float red, float green, float blue) {
    return textAlpha(red, green, blue);
}

Rgba IconColour::forText(const Rgba& text) const {
    Rgba colour{};
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const Channel& channel = channels[i];
        const float value = channel.factor * (channel.textChannel >= 0 && channel.textChannel < 4
                                                  ? text[std::size_t(channel.textChannel)]
                                                  : 1.0f);
        // Not a number counts as nothing.
        colour[i] = value >= 0 ? std::min(value, 1.0f) : 0.0f;
    }
    return colour;
}

bool IconColour::followsText() const {
    return std::any_of(channels.begin(), channels.end(),
                       [](const Channel& channel) { return channel.textChannel >= 0; });
}

std::span<const ShippedIcon> shippedIcons() {
    return kShipped;
}

const ShippedIcon* shippedIcon(QStringView key) {
    const auto found = std::find_if(std::begin(kShipped), std::end(kShipped),
                                    [&](const ShippedIcon& icon) { return key == icon.key; });
    return found == std::end(kShipped) ? nullptr : found;
}

} // namespace hueloom::game_fonts
