#pragma once

// The picture codes "^iKEY" the game is known to draw. The game maps a key to
// a picture at run time, from definitions in its data files, so the full list
// lives in the player's game data; this holds the keys the game is seen to
// write itself.

#include <QString>

namespace hueloom::game_text {

enum class IconType {
    Weapon,     // w00-w09
    OtherKnown, // a key the game's code writes itself
    Unknown,
};

struct IconKind {
    IconType type = IconType::Unknown;
    int weaponNumber = -1; // 0-9 for a weapon
    QString description;   // "Rocket launcher", "Voice chat on", ...

    friend bool operator==(const IconKind&, const IconKind&) = default;
};

// The key is the three characters after "^i"; case matters, as it does to
// the game.
IconKind iconKind(const QString& key);

} // namespace hueloom::game_text
