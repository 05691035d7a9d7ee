#pragma once

// One ZIP archive read with minizip, every byte through I/O functions of our
// own over a file opened through the files' seam, with ordinary reads into a
// buffer of our own: a file that shrinks while it is read (a mod copied over
// it, an update) gives a short read and a problem, never a fault. minizip
// never opens a file itself, so a path is never narrowed to the system's
// code page, and a read never leaves the file that was opened. Entries are
// inflated and their checksums checked by minizip. The load's question
// (ReadCheck) is asked as the file is read and as an entry is inflated.

#include "game_files.h"
#include "read_check.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hueloom::game_fonts {

// Where an entry's directory record is, as minizip finds it again.
struct ZipEntryPosition {
    quint64 directoryOffset = 0;
    quint64 fileNumber = 0;
};

// An entry read, or the reason it could not be, in words that follow the
// entry's name and archive.
struct ZipEntryRead {
    std::optional<QByteArray> data;
    QString problem;
    bool tooLarge = false; // it claims more than maxBytes
    qint64 inflated = 0;   // bytes inflated, whether or not the read succeeded
};

class ZipReader {
public:
    // The file is opened through open (openForReading when empty); check,
    // which must outlive the reader, is asked as it reads.
    explicit ZipReader(const QString& path, FileOpener open = {}, const ReadCheck* check = nullptr);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the file and reads the archive's end record; false with the
    // reason when it is no ZIP archive or cannot be opened.
    bool open(QString* problem);
    // The number of entries the end record claims, once open.
    quint64 entryCount() const;
    // The most entries the file can hold, by its size: a directory record
    // takes at least 46 bytes.
    quint64 mostEntries() const;

    // How a walk of the directory ended.
    enum class WalkEnd {
        Whole,   // every entry was met
        Capped,  // more than maxEntries: the rest is not walked
        Stopped, // the check said stop
        Damaged, // minizip's status says what
    };
    struct Walked {
        WalkEnd end = WalkEnd::Damaged;
        int entries = 0; // entries met and visited
        int status = 0;  // minizip's, for a damaged directory
    };
    // Calls visit for each entry of the directory, in its order, until the
    // directory ends, maxEntries have been visited, the check says stop, or
    // it is damaged.
    using Visit = std::function<void(QByteArrayView name, const ZipEntryPosition&)>;
    Walked walk(const Visit& visit, qint64 maxEntries);

    // The entry's bytes, inflated and checked; an entry that claims more
    // than maxBytes, or more than its bytes in the archive can hold, is not
    // read.
    ZipEntryRead read(const ZipEntryPosition& position, qint64 maxBytes);

    struct Source;

private:
    std::unique_ptr<Source> m_source;
    const ReadCheck* m_check;
    void* m_unz = nullptr;
};

// The longest entry name kept; no file of the game's comes near it.
inline constexpr qsizetype kLongestZipName = 512;

} // namespace hueloom::game_fonts
