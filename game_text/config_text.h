#pragma once

// The commands of a config file's bytes as the game's console reads them:
// split where the console splits, each read into its arguments. The one
// reader of the config syntax for whoever needs a setting from a file.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace hueloom::game_text {

// Each command's arguments, quotes removed; a "$name" reads as empty.
std::vector<std::vector<QByteArray>> configCommands(QByteArrayView text);

// The value the commands give the setting ("set", "seta" and the like,
// the name in any case): the last one's arguments after the name, joined
// by single blanks; nothing when none sets it.
std::optional<QByteArray> settingIn(const std::vector<std::vector<QByteArray>>& commands,
                                    QByteArrayView name);

} // namespace hueloom::game_text
