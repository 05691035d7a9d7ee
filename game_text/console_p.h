#pragma once

// The console's reading of text, in parts: cutting text into commands, a
// command into arguments, and running the commands one after the other,
// each reading the settings the ones before it left. The bind outcome
// (console_model.h) and the config reader (config_text.h) are built on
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

// One command cut from the text, and the bytes its reading may run on
// into: the byte that ended it (read as the end of the text) and the next
// command. Only a number's "#" reads past the end (argument_reader.cpp).
struct CommandText {
    QByteArrayView bytes; // the command, then the byte that ended it and the next command
    qsizetype length = 0; // the command's own bytes

    QByteArrayView command() const { return bytes.first(length); }
};

// Cuts text into commands, one at a time: each ends at a CR or LF, quoted
// or not, or at a ';' outside double quotes (a double quote left open
// protects to the end). An empty piece between two ends is a command;
// nothing after a final end is. Each byte is looked at once or twice.
class CommandCutter {
public:
    explicit CommandCutter(QByteArrayView text)
        : m_text(text) {}

    bool atEnd() const { return m_start >= m_text.size(); }
    // Where the next command starts.
    qsizetype position() const { return m_start; }
    // The next command; only while !atEnd().
    CommandText next();

private:
    // Where the command that starts at `start` ends: its ending byte, or
    // the text's size.
    qsizetype endOf(qsizetype start) const;

    QByteArrayView m_text;
    qsizetype m_start = 0;
    qsizetype m_end = -1; // the end of the command at m_start, once known
};

struct ArgumentReading {
    QList<QByteArray> arguments;
    // A "$" asked for a setting's value.
    bool readASetting = false;
    // A "\" in an argument was read as "/".
    bool readABackslash = false;
};

// The value of a setting by its name, for "$name"; empty when unknown.
using SettingValue = std::function<QByteArray(QByteArrayView name)>;

// The arguments the console reads from one command.
ArgumentReading readArguments(const CommandText& command, const SettingValue& settingValue);
ArgumentReading readArguments(QByteArrayView command, const SettingValue& settingValue);

// Whether the console hands the command to the anti-cheat service unread,
// which runs the command before it once more.
bool goesToTheAntiCheat(QByteArrayView command);

// Runs each command of the text in order: `run` gets the command's text
// and its arguments, read with the settings as the commands before left
// them (so `run` changes them before the next command is read). A command
// the anti-cheat takes hands the arguments of the one before on again.
void runCommands(QByteArrayView text, const SettingValue& settingValue,
                 const std::function<void(QByteArrayView command, const ArgumentReading&)>& run);

// The same on the player's text, through Windows-1252, for the tests.
QStringList splitCommands(const QString& text);
// Every "$name" read as empty.
QStringList tokenize(const QString& command);

// A whole config line, as the game reads it from the file; other settings
// and bindings taken as unknown.
BindOutcome simulateConfigLine(const QString& line);

} // namespace hueloom::game_text
