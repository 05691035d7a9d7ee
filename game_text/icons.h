#pragma once

// The picture codes "^iKEY" the game draws. The game maps a key to a picture
// at run time, from definitions in its data files (def/player.def and the
// menus), so what an installation draws is its own; this holds the keys the
// game's own files define. A key nothing defines draws nothing and takes no
// room.

#include <QString>
#include <QStringList>

namespace hueloom::game_text {

enum class IconType {
    Weapon,     // w00-w10
    OtherKnown, // another key the game's files define
    Unknown,
};

struct IconKind {
    IconType type = IconType::Unknown;
    int weaponNumber = -1; // 0-10 for a weapon
    QString description;   // "Rocket launcher", "Voice chat on", ...

    friend bool operator==(const IconKind&, const IconKind&) = default;
};

// The key is the three characters after "^i"; case matters, as it does to
// the game.
IconKind iconKind(const QString& key);
// Every key the game's own files define, weapons first.
QStringList knownIconKeys();

} // namespace hueloom::game_text
