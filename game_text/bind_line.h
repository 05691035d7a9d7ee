#pragma once

// The console line that binds a key to setting the player name, the one line
// the tool writes to the game's config file.

#include <QString>

namespace hueloom::game_text {

// "bind <key> \"seta ui_name '<name>'\"", with nothing trimmed, escaped or
// checked: the game gets exactly what the player typed.
QString bindLine(const QString& key, const QString& name);

} // namespace hueloom::game_text
