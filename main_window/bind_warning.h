#pragma once

// What "Preview New Bind" tells the player when the game would not set the
// name in the name box on the key press: a name split by the console,
// characters the game does not have, a key the game does not know.

#include <QString>

#include <optional>

namespace hueloom::game_text {
class EncodedName;
}

namespace hueloom::main_window {

// One or two plain sentences naming what the game would do, or nothing
// when the key sets exactly the name typed.
std::optional<QString> bindWarning(const QString& key, const game_text::EncodedName& name);

} // namespace hueloom::main_window
