#pragma once

// The game's settings as its console's commands change them, in each of
// the ways the behaviour notes list: "set" and its kin with a name and a
// value (or no value: empty), the setting's own name as the command,
// "reset" back to the default, and no change at all for a value that
// differs from the current one only in letter case. The config reader and
// the bind outcome both follow the settings through this.
//
// A config file can set many settings, and "$name" can copy a long value
// into another; the settings are kept compactly, and a command that would
// make them hold more than allowed leaves them full(), for the reading to
// stop.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace hueloom::game_text {

class Settings {
public:
    // Where the settings start: at the game's defaults (a reading of its
    // config files), or unknown (a key pressed in a game whose settings the
    // model does not know, where only the commands read set anything).
    enum class Start { Defaults, Unknown };

    // mostBytes bounds what the settings may hold; past it, full().
    Settings(Start start, qsizetype mostBytes);

    // A setting the game has although no default of it is known here: its
    // name alone, as the command, sets it too.
    void declare(QByteArrayView name);

    // Follows one command; the name (in lower case) of the setting it sets
    // or resets, even when a change of case only leaves it as it was, or
    // nothing for a command that sets none.
    std::optional<QByteArray> run(const QList<QByteArray>& arguments);

    // The value the commands run gave the setting, or nothing when none
    // set it (or a reset put back a default not known here).
    std::optional<QByteArray> value(QByteArrayView name) const;
    // What "$name" reads: the value, else the default at a start at the
    // defaults, else nothing (empty).
    QByteArray current(QByteArrayView name) const;

    // Lets the settings hold this many bytes more: the next file read.
    void allowMore(qsizetype bytes) { m_most += bytes; }

    // A command wanted more room than allowed: the reading should stop.
    bool full() const { return m_full; }

private:
    // Each setting is one record in blocks of kBlockBytes: its name's
    // length, its value's length (kNoValue without one), the room kept for
    // the value, the name in lower case, then the value. A record never
    // spans two blocks, and blocks never move, so growing never holds the
    // old and the new copy at once.
    static constexpr std::uint32_t kBlockBytes = 16 * 1024;
    static constexpr std::uint16_t kNoValue = 0xFFFF;
    // In the name's length: the record has moved on, or no more records
    // follow in this block.
    static constexpr std::uint16_t kDead = 0x8000;
    static constexpr std::uint16_t kEndOfBlock = 0xFFFF;
    static constexpr std::uint32_t kHeaderBytes = 6;
    // A command's arguments take at most 2048 bytes in all: a longer name
    // or value is cut, never trusted.
    static constexpr qsizetype kLongestText = 4096;

    struct Record {
        char* at;
        std::uint16_t nameLength() const;
        std::uint16_t valueLength() const;
        std::uint16_t room() const;
        QByteArrayView name() const;
        QByteArrayView value() const;
    };

    Record recordAt(std::uint32_t offset) const;
    std::uint32_t nextRecord(std::uint32_t offset) const;
    std::uint32_t firstRecordFrom(std::uint32_t offset) const;
    std::optional<std::uint32_t> find(QByteArrayView name) const;
    std::uint32_t* slotFor(QByteArrayView lowerName);
    bool knows(QByteArrayView name) const;
    void set(QByteArrayView lowerName, QByteArrayView value);
    bool append(QByteArrayView lowerName, std::optional<QByteArrayView> value, bool isNew);
    bool grow(qsizetype bytes);
    void compact();
    void rehash(std::size_t size);
    qsizetype heldBytes() const;

    Start m_start;
    qsizetype m_most;
    bool m_full = false;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::uint32_t m_used = 0;           // the next free byte, over all blocks
    std::vector<std::uint32_t> m_slots; // open addressing: a record's offset + 1, 0 when free
    std::size_t m_count = 0;            // settings named
    std::size_t m_wasted = 0;           // bytes of records moved on, and of block ends left
};

} // namespace hueloom::game_text
