#pragma once

// The game's config files as its console reads them: the text cut into
// commands, each command read into its arguments and run in turn, the
// settings followed as the game follows them, and the key a bind command
// binds. One reading for everything that looks into the player's configs:
// the warning about autoexec.cfg, and the font readers' sys_lang and size
// limits.
//
// A config comes from the player's disk and may be made to hurt: the text
// is read one command at a time, in time linear in its bytes, and what the
// reading holds stays within a small multiple of them (the settings it
// follows, bounded; one command's arguments at a time).

#include "key_names.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hueloom::game_text {

// One command: its arguments, as the file's bytes.
using ConfigCommand = QList<QByteArray>;

// Reads a config's bytes command by command, as the game runs them: "$name"
// reads the settings the commands before left (starting at the game's
// defaults), a command that goes to the anti-cheat service runs the one
// before it again, and every way of changing a setting is followed.
class ConfigReader {
public:
    // Asked with the bytes read so far, over every text, before each
    // command once 32 KiB more have been read since it was last asked (a
    // single command is read whole; a file's cap bounds it); false stops
    // the reading. Empty: the reading is never stopped.
    using KeepReading = std::function<bool(qint64 bytesRead)>;

    explicit ConfigReader(QByteArrayView text, KeepReading keepReading = {});
    ~ConfigReader();
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;

    // A setting the game has whose default is not known here, so that its
    // name alone as the command sets it too.
    void declare(QByteArrayView setting);

    // The next command that runs, with at least one argument; nothing at
    // the end of the text, where the settings the text sets outgrow what
    // the reading may hold, or where keepReading said to stop (stopped()).
    std::optional<ConfigCommand> next();

    // Goes on with another file, as the game reads its configs one after
    // the other: the settings the earlier ones left carry over. The text
    // must outlive the reading of it.
    void continueWith(QByteArrayView text);

    // The value the commands read so far gave the setting; nothing when
    // none set it.
    std::optional<QByteArray> setting(QByteArrayView name) const;

    // Whether a command read so far took a setting's value ("$name"), and
    // so depends on what came before it.
    bool readASetting() const;

    // Why the reading stopped before the end of the text, or empty.
    QString stopped() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The commands of a config file's bytes, in order, each with at least one
// argument, read one at a time each time they are walked (so walking them
// holds one command, not all). The text must outlive them, unless it is
// handed over as a temporary QByteArray, which they then keep.
class ConfigCommands {
public:
    class Iterator;
    struct End {};

    explicit ConfigCommands(QByteArrayView text)
        : m_text(text) {}
    explicit ConfigCommands(QByteArray&& text)
        : m_kept(std::move(text))
        , m_text(m_kept) {}
    ConfigCommands(const ConfigCommands& other)
        : m_kept(other.m_kept)
        , m_text(other.m_kept.isNull() ? other.m_text : QByteArrayView(m_kept)) {}
    ConfigCommands& operator=(const ConfigCommands&) = delete;

    QByteArrayView text() const { return m_text; }
    Iterator begin() const;
    End end() const { return {}; }

private:
    QByteArray m_kept;
    QByteArrayView m_text;
};

class ConfigCommands::Iterator {
public:
    explicit Iterator(QByteArrayView text);
    const ConfigCommand& operator*() const { return *m_command; }
    const ConfigCommand* operator->() const { return &*m_command; }
    Iterator& operator++();
    friend bool operator==(const Iterator& it, End) { return !it.m_command; }

private:
    std::unique_ptr<ConfigReader> m_reader;
    std::optional<ConfigCommand> m_command;
};

inline ConfigCommands configCommands(QByteArrayView text) {
    return ConfigCommands(text);
}
inline ConfigCommands configCommands(QByteArray&& text) {
    return ConfigCommands(std::move(text));
}

// The key number a "bind KEY TEXT" command binds (the command's name in
// any case), or nothing for any other command; kNoKey when the key names
// no key.
std::optional<int> bindKeyNumber(const ConfigCommand& command);

// The value the commands leave the setting (the name in any case), set in
// any of the game's ways from the game's defaults on; nothing when none of
// them sets it.
std::optional<QByteArray> settingIn(const ConfigCommands& commands, QByteArrayView name);

} // namespace hueloom::game_text
