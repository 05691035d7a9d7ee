#pragma once

// The console's reading of text, in parts: cutting text into commands and a
// command into arguments. The bind outcome (console_model.h) is built on
// these; the tests reach them here, the program never does.

#include "console_model.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace hueloom::game_text {

// The most arguments one command keeps, and the bytes they may take
// together, one terminating byte counted after each.
inline constexpr int kMostArguments = 64;
inline constexpr int kArgumentBytes = 2048;
// What the console can hold of text waiting to run (64 KB), a terminating
// byte included.
inline constexpr qsizetype kCommandBufferBytes = 0x10000;

// The commands in the text: each ends at a CR or LF, quoted or not, or at a
// ';' outside double quotes (a double quote left open protects to the end).
// An empty piece between two line ends is kept; nothing after a final end.
QList<QByteArrayView> commandsIn(QByteArrayView text);

struct ArgumentReading {
    QList<QByteArray> arguments;
    // A "$" asked for a setting's value.
    bool readASetting = false;
};

// The value of a setting by its name, for "$name"; empty when unknown.
using SettingValue = std::function<QByteArray(QByteArrayView name)>;

// The arguments the console reads from one command.
ArgumentReading readArguments(QByteArrayView command, const SettingValue& settingValue);

// The same on the player's text, through Windows-1252, for the tests.
QStringList splitCommands(const QString& text);
// Every "$name" read as empty.
QStringList tokenize(const QString& command);

// A whole config line, as the game reads it from the file; other settings
// and bindings taken as unknown.
BindOutcome simulateConfigLine(const QString& line);

} // namespace hueloom::game_text
