#pragma once

// What the game makes of the one line the tool writes: what runs when the
// game reads it from the config file, what the key then holds, and what
// pressing the key does to the player's name. The rules are those of the
// game's console as observed and described in the behaviour notes.

#include "findings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hueloom::game_text {

class EncodedName;

struct ConsoleCommand {
    QString text;     // the command as the console cuts it from the text
    QStringList args; // its arguments as the console reads them

    friend bool operator==(const ConsoleCommand&, const ConsoleCommand&) = default;
};

struct BindOutcome {
    // The key argument of the line's first bind command, as the game reads it.
    QString keyText;
    // The game's name for the key that command binds; nullopt when it binds none.
    std::optional<QString> boundKey;
    // The key's command once the whole line has run ("" when unbound again).
    QString boundText;
    // Every command reading the line runs, the bind included.
    std::vector<ConsoleCommand> commandsOnExec;
    // What pressing the key runs.
    std::vector<ConsoleCommand> commandsOnPress;
    // The name after the press (or after reading the line, when the line
    // sets it); nullopt when nothing sets it. nameSetBytes holds the same
    // name as the game's bytes.
    std::optional<QString> nameSet;
    std::optional<QByteArray> nameSetBytes;
    // What went differently from "bind the key, set the name" (positions -1).
    std::vector<Finding> findings;
};

// The bind line for the key and the name, as the game reads it, with
// findings where the key or the name the game ends with differ from the
// ones typed.
BindOutcome simulateBind(const QString& key, const EncodedName& name);
BindOutcome simulateBind(const QString& key, const QString& name);

} // namespace hueloom::game_text
