#include "icons.h"

#include <QLatin1StringView>

#include <array>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

struct KnownIcon {
    QLatin1StringView key;
    QLatin1StringView description;
};

// Weapon icons of the kill feed, "w00" on, by the weapon's number.
constexpr std::array<QLatin1StringView, 10> kWeapons{
    "Gauntlet"_L1, "Machinegun"_L1,      "Shotgun"_L1, "Hyperblaster"_L1,  "Grenade launcher"_L1,
    "Nailgun"_L1,  "Rocket launcher"_L1, "Railgun"_L1, "Lightning gun"_L1, "Dark matter gun"_L1,
};

// By where the player meets them, each group by key.
constexpr std::array<KnownIcon, 21> kOthers{{
    // The kill feed, for deaths without a weapon.
    {"dm0"_L1, "Death"_L1},
    {"dm1"_L1, "Telefrag"_L1},
    // The scoreboard: flags, friends, readiness and voice chat.
    {"fdd"_L1, "Not a friend"_L1},
    {"fde"_L1, "Friend"_L1},
    {"flm"_L1, "Marine flag"_L1},
    {"fls"_L1, "Strogg flag"_L1},
    {"nrd"_L1, "Not ready"_L1},
    {"vcd"_L1, "Voice chat off"_L1},
    {"vce"_L1, "Voice chat on"_L1},
    {"yrd"_L1, "Ready"_L1},
    // The server browser.
    {"ds0"_L1, "Dedicated server"_L1},
    {"dsp"_L1, "Dedicated server with PunkBuster"_L1},
    {"sf0"_L1, "Favourite server"_L1},
    {"sl0"_L1, "Locked server"_L1},
    // Arena powerups.
    {"dbl"_L1, "Doubler powerup"_L1},
    {"grd"_L1, "Guard powerup"_L1},
    {"rgn"_L1, "Ammo regeneration powerup"_L1},
    {"sct"_L1, "Scout powerup"_L1},
    {"xxx"_L1, "No arena powerup"_L1},
    // A teammate's health and armour.
    {"tea"_L1, "Teammate armour"_L1},
    {"teh"_L1, "Teammate health"_L1},
}};

} // namespace

IconKind iconKind(const QString& key) {
    if (key.size() == 3 && key.at(0) == u'w' && key.at(1) == u'0' && key.at(2).isDigit() &&
        key.at(2).unicode() < 0x80) {
        const int number = key.at(2).unicode() - '0';
        return {IconType::Weapon, number, kWeapons[std::size_t(number)]};
    }
    for (const KnownIcon& icon : kOthers) {
        if (key == icon.key)
            return {IconType::OtherKnown, -1, icon.description};
    }
    return {};
}

} // namespace hueloom::game_text
