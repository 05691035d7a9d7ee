#pragma once

// A model of the game's console for the one line the tool writes: what the
// game does with it when it reads the config file, and again when the bound
// key is pressed. Built from the engine's own rules: the command buffer
// (idCmdSystemLocal::ExecuteCommandBuffer), the tokenizer
// (idCmdArgs::TokenizeString over idLexer), the bind command (Key_Bind_f)
// and the cvar commands (idCVarSystemLocal::SetA_f and friends).

#include "findings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hueloom::game_text {

struct ConsoleCommand {
    QString text;     // the command's text as the buffer splits it off
    QStringList args; // its arguments as the tokenizer reads them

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
    // ui_name after the press (or after reading the line, when the line sets
    // it); nullopt when nothing sets it.
    std::optional<QString> nameSet;
    // What went differently from "bind the key, set the name" (positions -1).
    std::vector<Finding> findings;
};

// How the command buffer cuts text into commands: at a line break, and at
// ';' outside double quotes (quotes counted from the command's start).
QStringList splitCommands(const QString& text);

// The arguments the console reads from one command: blanks and comments
// skipped, "..." and '...' kept whole (no escapes; an unclosed one ends the
// reading), names, numbers and punctuation as idLexer reads them, "-" joined
// to a following number, at most 64 arguments and 2048 bytes with a NUL after
// each. "$name" reads a setting's value, taken here as empty.
QStringList tokenize(const QString& command);

// The line as the game reads it from the config file (the file is
// Windows-1252, so the line is encoded first; the game stops at a NUL).
// Other settings and bindings are taken as unknown: only this line runs.
BindOutcome simulateConfigLine(const QString& line);

// simulateConfigLine(bindLine(key, name)), with findings where the key or
// the name the game ends with differ from the ones typed.
BindOutcome simulateBind(const QString& key, const QString& name);

} // namespace hueloom::game_text
