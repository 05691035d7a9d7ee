#pragma once

// The console line that binds a key to setting the player name.

#include <QString>

namespace hueloom::main_window {

// "bind <key> \"seta ui_name '<name>'\"", with nothing trimmed, escaped or
// checked: the game gets exactly what the player typed.
QString bindLine(const QString& key, const QString& name);

} // namespace hueloom::main_window
