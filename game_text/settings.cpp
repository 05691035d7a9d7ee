#include "settings_p.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace hueloom::game_text {

namespace {

// The defaults of the settings the rules here care about, as the game
// ships them (its own Quake4Config.cfg holds the same values); names in
// lower case. "reset" puts these back.
struct Default {
    std::string_view name;
    std::string_view value;
};
constexpr std::array kDefaults{
    Default{"gui_mediumfontlimit", "0.60"},
    Default{"gui_smallfontlimit", "0.30"},
    Default{"sys_lang", "english"},
    Default{"ui_name", "Player"},
};

// Names and commands ignore the case of ASCII letters.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

QByteArray lowered(QByteArrayView text) {
    QByteArray result(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), result.begin(), lower);
    return result;
}

bool sameIgnoringCase(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::optional<QByteArrayView> defaultOf(QByteArrayView name) {
    for (const Default& entry : kDefaults) {
        if (sameIgnoringCase(name, QByteArrayView(entry.name.data(), qsizetype(entry.name.size()))))
            return QByteArrayView(entry.value.data(), qsizetype(entry.value.size()));
    }
    return std::nullopt;
}

bool isSetCommand(QByteArrayView command) {
    for (const char* set : {"set", "seta", "sets", "setu", "sett"}) {
        if (sameIgnoringCase(command, set))
            return true;
    }
    return false;
}

// The arguments from `first` on, joined by single blanks.
QByteArray joinedFrom(const QList<QByteArray>& arguments, qsizetype first) {
    QByteArray text;
    for (qsizetype i = first; i < arguments.size(); ++i) {
        if (i > first)
            text.append(' ');
        text.append(arguments[i]);
    }
    return text;
}

// Of the name in lower case, whatever its case.
std::uint32_t hashOf(QByteArrayView name) {
    std::uint32_t hash = 2166136261u;
    for (const char byte : name)
        hash = (hash ^ static_cast<unsigned char>(lower(byte))) * 16777619u;
    return hash;
}

std::uint16_t readU16(const char* at) {
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void writeU16(char* at, std::uint16_t value) {
    std::memcpy(at, &value, sizeof value);
}

// An empty view may have no data at all.
void copy(char* at, QByteArrayView bytes) {
    if (!bytes.isEmpty())
        std::memcpy(at, bytes.data(), std::size_t(bytes.size()));
}

} // namespace

std::uint16_t Settings::Record::nameLength() const {
    return readU16(at) & ~kDead;
}
std::uint16_t Settings::Record::valueLength() const {
    return readU16(at + 2);
}
std::uint16_t Settings::Record::room() const {
    return readU16(at + 4);
}
QByteArrayView Settings::Record::name() const {
    return QByteArrayView(at + kHeaderBytes, nameLength());
}
QByteArrayView Settings::Record::value() const {
    return QByteArrayView(at + kHeaderBytes + nameLength(),
                          valueLength() == kNoValue ? 0 : valueLength());
}

Settings::Settings(Start start, qsizetype mostBytes)
    : m_start(start)
    , m_most(mostBytes) {}

void Settings::declare(QByteArrayView name) {
    const QByteArray lowerName = lowered(name.first(std::min(name.size(), kLongestText)));
    if (!find(lowerName))
        append(lowerName, std::nullopt, true);
}

std::optional<QByteArray> Settings::run(const QList<QByteArray>& arguments) {
    if (arguments.isEmpty())
        return std::nullopt;
    const QByteArrayView command = arguments.front();
    const bool reset = sameIgnoringCase(command, "reset");
    if (reset || isSetCommand(command)) {
        // Alone, each only says how it is used.
        if (arguments.size() < 2)
            return std::nullopt;
        const QByteArray name = lowered(arguments[1]);
        if (!reset) {
            set(name, joinedFrom(arguments, 2));
        } else if (const std::optional<QByteArrayView> value = defaultOf(name)) {
            set(name, *value);
        } else if (const std::optional<std::uint32_t> found = find(name)) {
            // Back to a default not known here: no value.
            writeU16(recordAt(*found).at + 2, kNoValue);
        }
        return name;
    }
    // A setting's name with a value sets it; alone it only shows it.
    if (arguments.size() >= 2 && knows(command)) {
        const QByteArray name = lowered(command);
        set(name, joinedFrom(arguments, 1));
        return name;
    }
    return std::nullopt;
}

std::optional<QByteArray> Settings::value(QByteArrayView name) const {
    const std::optional<std::uint32_t> found = find(name);
    if (!found || recordAt(*found).valueLength() == kNoValue)
        return std::nullopt;
    return recordAt(*found).value().toByteArray();
}

QByteArray Settings::current(QByteArrayView name) const {
    if (const std::optional<std::uint32_t> found = find(name);
        found && recordAt(*found).valueLength() != kNoValue)
        return recordAt(*found).value().toByteArray();
    if (m_start == Start::Defaults) {
        if (const std::optional<QByteArrayView> value = defaultOf(name))
            return value->toByteArray();
    }
    return {};
}

bool Settings::knows(QByteArrayView name) const {
    return find(name) || defaultOf(name);
}

void Settings::set(QByteArrayView lowerName, QByteArrayView value) {
    lowerName = lowerName.first(std::min(lowerName.size(), kLongestText));
    value = value.first(std::min(value.size(), kLongestText));
    // Records left behind are taken back once they are half of all, before
    // any record's place is looked up.
    if (m_wasted * 2 > m_used && m_wasted >= kBlockBytes)
        compact();
    const std::optional<std::uint32_t> found = find(lowerName);
    const bool hasValue = found && recordAt(*found).valueLength() != kNoValue;
    std::optional<QByteArrayView> now;
    if (hasValue)
        now = recordAt(*found).value();
    else if (m_start == Start::Defaults)
        now = defaultOf(lowerName);
    // A change of letter case only changes nothing; a default it leaves
    // stands as set.
    if (now && *now != value && sameIgnoringCase(*now, value)) {
        if (hasValue)
            return;
        value = *now;
    }
    if (found && value.size() <= recordAt(*found).room()) {
        const Record record = recordAt(*found);
        copy(record.at + kHeaderBytes + record.nameLength(), value);
        writeU16(record.at + 2, std::uint16_t(value.size()));
        return;
    }
    // A value the record cannot hold moves the setting to a new record.
    if (!append(lowerName, value, !found) || !found)
        return;
    const Record old = recordAt(*found);
    m_wasted += kHeaderBytes + old.nameLength() + old.room();
    writeU16(old.at, readU16(old.at) | kDead);
}

Settings::Record Settings::recordAt(std::uint32_t offset) const {
    return {m_blocks[offset / kBlockBytes].get() + offset % kBlockBytes};
}

// Where the record after the one at `offset` starts, or where records go on
// in the next block; m_used at the end.
std::uint32_t Settings::nextRecord(std::uint32_t offset) const {
    const std::uint32_t head = readU16(recordAt(offset).at);
    const Record record = recordAt(offset);
    offset = head == kEndOfBlock ? (offset / kBlockBytes + 1) * kBlockBytes
                                 : offset + kHeaderBytes + record.nameLength() + record.room();
    // No record starts where its header would not fit.
    if (offset < m_used && offset % kBlockBytes + kHeaderBytes > kBlockBytes)
        offset = (offset / kBlockBytes + 1) * kBlockBytes;
    return std::min(offset, m_used);
}

// The first record at or after `offset` (which may be a block's end).
std::uint32_t Settings::firstRecordFrom(std::uint32_t offset) const {
    if (offset < m_used && offset % kBlockBytes + kHeaderBytes > kBlockBytes)
        offset = (offset / kBlockBytes + 1) * kBlockBytes;
    while (offset < m_used && readU16(recordAt(offset).at) == kEndOfBlock)
        offset = (offset / kBlockBytes + 1) * kBlockBytes;
    return std::min(offset, m_used);
}

// The record of the name, in any case.
std::optional<std::uint32_t> Settings::find(QByteArrayView name) const {
    if (m_slots.empty())
        return std::nullopt;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hashOf(name) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const Record record = recordAt(m_slots[slot] - 1);
        if (sameIgnoringCase(record.name(), name))
            return m_slots[slot] - 1;
    }
    return std::nullopt;
}

// The slot of the name's record, or the free slot where it goes.
std::uint32_t* Settings::slotFor(QByteArrayView lowerName) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hashOf(lowerName) & mask;
    while (m_slots[slot] != 0 && recordAt(m_slots[slot] - 1).name() != lowerName)
        slot = (slot + 1) & mask;
    return &m_slots[slot];
}

// A record for the setting at the end, which its slot then names; false
// when the room allowed is used up.
bool Settings::append(QByteArrayView lowerName, std::optional<QByteArrayView> value, bool isNew) {
    const auto size = std::uint32_t(kHeaderBytes + lowerName.size() + (value ? value->size() : 0));
    // Kept at most three quarters full, so that a name is found in a few
    // steps.
    if (isNew && (m_count + 1) * 4 > m_slots.size() * 3) {
        const std::size_t wider = std::max<std::size_t>(64, m_slots.size() * 2);
        if (!grow(qsizetype(wider * sizeof(std::uint32_t))))
            return false;
        rehash(wider);
    }
    const std::uint32_t blocksEnd = std::uint32_t(m_blocks.size()) * kBlockBytes;
    if (m_used == blocksEnd || m_used % kBlockBytes + size > kBlockBytes) {
        if (!grow(kBlockBytes))
            return false;
        if (m_used < blocksEnd) {
            // The rest of this block stays empty.
            if (m_used % kBlockBytes + kHeaderBytes <= kBlockBytes)
                writeU16(recordAt(m_used).at, kEndOfBlock);
            m_wasted += blocksEnd - m_used;
        }
        m_blocks.push_back(std::make_unique<char[]>(kBlockBytes));
        m_used = blocksEnd;
    }
    const std::uint32_t offset = m_used;
    char* at = recordAt(offset).at;
    writeU16(at, std::uint16_t(lowerName.size()));
    writeU16(at + 2, value ? std::uint16_t(value->size()) : kNoValue);
    writeU16(at + 4, value ? std::uint16_t(value->size()) : 0);
    copy(at + kHeaderBytes, lowerName);
    if (value)
        copy(at + kHeaderBytes + lowerName.size(), *value);
    m_used += size;
    *slotFor(lowerName) = offset + 1;
    m_count += isNew;
    return true;
}

// Whether the settings may hold `bytes` more; past the room allowed, they
// are full.
bool Settings::grow(qsizetype bytes) {
    if (heldBytes() + bytes > m_most)
        m_full = true;
    return !m_full;
}

// Slides the live records down over the dead ones, in place, and frees the
// blocks left empty: nothing is held twice.
void Settings::compact() {
    std::uint32_t to = 0;
    for (std::uint32_t from = firstRecordFrom(0); from < m_used;) {
        const Record record = recordAt(from);
        const std::uint32_t size = kHeaderBytes + record.nameLength() + record.room();
        const std::uint32_t next = nextRecord(from);
        if (!(readU16(record.at) & kDead)) {
            if (to % kBlockBytes + size > kBlockBytes) {
                // Only ever in an earlier block than the record's.
                if (to % kBlockBytes + kHeaderBytes <= kBlockBytes)
                    writeU16(recordAt(to).at, kEndOfBlock);
                to = (to / kBlockBytes + 1) * kBlockBytes;
            }
            std::memmove(recordAt(to).at, record.at, size);
            to += size;
        }
        from = firstRecordFrom(next);
    }
    m_used = to;
    m_wasted = 0;
    m_blocks.resize((to + kBlockBytes - 1) / kBlockBytes);
    rehash(m_slots.size());
}

void Settings::rehash(std::size_t size) {
    m_slots.assign(size, 0);
    m_slots.shrink_to_fit();
    for (std::uint32_t offset = firstRecordFrom(0); offset < m_used;
         offset = firstRecordFrom(nextRecord(offset))) {
        if (!(readU16(recordAt(offset).at) & kDead))
            *slotFor(recordAt(offset).name()) = offset + 1;
    }
}

qsizetype Settings::heldBytes() const {
    return qsizetype(m_blocks.size() * kBlockBytes + m_blocks.capacity() * sizeof(void*) +
                     m_slots.capacity() * sizeof(std::uint32_t));
}

} // namespace hueloom::game_text
