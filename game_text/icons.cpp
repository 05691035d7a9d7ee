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

// Weapon icons of the kill feed, "w00" on, by the weapon's number; the
// game's files define them up to w10.
constexpr std::array<QLatin1StringView, 11> kWeapons{
    "Gauntlet"_L1,         "Machinegun"_L1,      "Shotgun"_L1,         "Hyperblaster"_L1,
    "Grenade launcher"_L1, "Nailgun"_L1,         "Rocket launcher"_L1, "Railgun"_L1,
    "Lightning gun"_L1,    "Dark matter gun"_L1, "Napalm gun"_L1,
};

// The other keys the game's files define, by where the player meets them,
// each group by key. Kept in step with game_fonts' shipped icons (a test
// holds the two together).
constexpr std::array<KnownIcon, 23> kOthers{{
    // The kill feed, for deaths without a weapon and the quad damage.
    {"dm0"_L1, "Death"_L1},
    {"dm1"_L1, "Telefrag"_L1},
    {"qad"_L1, "Quad damage"_L1},
    // A teammate's health and armour on the HUD.
    {"tea"_L1, "Teammate armour"_L1},
    {"teh"_L1, "Teammate health"_L1},
    // The scoreboard: flags, friends, readiness and voice chat.
    {"fdd"_L1, "Not a friend"_L1},
    {"fde"_L1, "Friend"_L1},
    {"flm"_L1, "Marine flag"_L1},
    {"fls"_L1, "Strogg flag"_L1},
    {"nrd"_L1, "Not ready"_L1},
    {"vcd"_L1, "Voice chat off"_L1},
    {"vce"_L1, "Voice chat on"_L1},
    {"yrd"_L1, "Ready"_L1},
    // The scoreboard menu's arena powerups.
    {"dbl"_L1, "Doubler powerup"_L1},
    {"grd"_L1, "Guard powerup"_L1},
    {"rgn"_L1, "Ammo regeneration powerup"_L1},
    {"sct"_L1, "Scout powerup"_L1},
    // The main menu's.
    {"arr"_L1, "Main menu's arr"_L1},
    {"dse"_L1, "Main menu's dse"_L1},
    {"fve"_L1, "Main menu's fve"_L1},
    {"pbe"_L1, "Main menu's pbe"_L1},
    {"pse"_L1, "Main menu's pse"_L1},
    {"rpe"_L1, "Main menu's rpe"_L1},
}};

} // namespace

IconKind iconKind(const QString& key) {
    const auto digit = [&](int at) {
        const char16_t unit = key.at(at).unicode();
        return unit >= u'0' && unit <= u'9' ? int(unit - u'0') : -1;
    };
    if (key.size() == 3 && key.at(0) == u'w' && digit(1) >= 0 && digit(2) >= 0) {
        const int number = digit(1) * 10 + digit(2);
        if (number < int(kWeapons.size()))
            return {IconType::Weapon, number, kWeapons[std::size_t(number)]};
    }
    for (const KnownIcon& icon : kOthers) {
        if (key == icon.key)
            return {IconType::OtherKnown, -1, icon.description};
    }
    return {};
}

QStringList knownIconKeys() {
    QStringList keys;
    for (std::size_t number = 0; number < kWeapons.size(); ++number)
        keys.append(u"w%1"_s.arg(int(number), 2, 10, QChar(u'0')));
    for (const KnownIcon& icon : kOthers)
        keys.append(icon.key);
    return keys;
}

} // namespace hueloom::game_text
