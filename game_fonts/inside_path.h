#pragma once

// Paths named inside the game's files (a picture in def/player.def, a map in
// a material file) are the mod author's, not the player's: they must name a
// file of the installation and nothing else on the machine or the network.

#include <QString>
#include <QStringView>

#include <optional>

namespace hueloom::game_fonts {

// The path as one relative to q4base, with '/' between its parts and no
// empty or "." parts; nothing when it could lead elsewhere: an absolute
// path, a drive letter or any other ':', a UNC path (\\host\share), a ".."
// part (or one Windows reads as such: dots and spaces only), a NUL, or a
// part Windows opens as a device (CON, NUL, COM1, ...). Case is kept.
std::optional<QString> pathInsideInstallation(QStringView path);

} // namespace hueloom::game_fonts
