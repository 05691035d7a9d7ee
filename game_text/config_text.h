#pragma once

// The game's config files as its console reads them: the text cut into
// commands, each command read into its arguments, and the key a bind
// command binds. One reading for everything that looks into the player's
// configs: the warning about autoexec.cfg, and the font readers' sys_lang
// and size limits.

#include "key_names.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace hueloom::game_text {

// One command: its arguments, as the file's bytes.
using ConfigCommand = QList<QByteArray>;

// The commands of a config file's bytes, in order, each with at least one
// argument. A "$name" reads as empty: no setting is known here. Linear in
// the text, however it is made.
QList<ConfigCommand> configCommands(QByteArrayView text);

// The key number a "bind KEY TEXT" command binds (the command's name in
// any case), or nothing for any other command; kNoKey when the key names
// no key.
std::optional<int> bindKeyNumber(const ConfigCommand& command);

// The value the commands give the setting ("set", "seta" and the like,
// the name in any case): the last one's arguments after the name, joined
// by single blanks; nothing when none sets it.
std::optional<QByteArray> settingIn(const QList<ConfigCommand>& commands, QByteArrayView name);

} // namespace hueloom::game_text
