#pragma once

// The picture codes "^iKEY" the game is known to draw. The game maps a key to
// a material at run time (idDeviceContext::RegisterIcon, fed from "icon KEY"
// entries of entity definitions and "defineicon" lines of GUI files), so the
// full list lives in the game's data; this holds the keys its code uses.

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

// The key is the three characters after "^i", compared case-sensitively as
// the game's icon table does (idStr::Cmp).
IconKind iconKind(const QString& key);

} // namespace hueloom::game_text
