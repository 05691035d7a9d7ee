#pragma once

// One ZIP archive read with minizip, every byte through I/O functions of our
// own over a QFile: a map of the file where the system gives one, plain
// reads where it does not. minizip never opens a file itself, so a path is
// never narrowed to the system's code page, and a read never leaves the
// file that was opened. Entries are inflated and their checksums checked by
// minizip.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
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
};

class ZipReader {
public:
    // Mapped where the system allows; PlainReads is what is left when it
    // does not, and lets the tests take that path too.
    enum class Access { Mapped, PlainReads };
    explicit ZipReader(const QString& path, Access access = Access::Mapped);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the file and reads the archive's end record; false with the
    // reason when it is no ZIP archive or cannot be opened.
    bool open(QString* problem);
    // The number of entries the end record claims, once open.
    quint64 entryCount() const;

    // Calls visit for each entry of the directory, in its order, until the
    // directory ends, more than maxEntries are met, or it is damaged.
    // Returns minizip's status at the end (UNZ_END_OF_LIST_OF_FILE when the
    // whole directory was read) and the number of entries met in *count.
    using Visit = std::function<void(QByteArrayView name, const ZipEntryPosition&)>;
    int walk(const Visit& visit, int maxEntries, int* count);

    // The entry's bytes, inflated and checked; an entry that claims more
    // than maxBytes is not read.
    ZipEntryRead read(const ZipEntryPosition& position, qint64 maxBytes);

    struct Source;

private:
    std::unique_ptr<Source> m_source;
    Access m_access;
    void* m_unz = nullptr;
};

// The longest entry name kept; no file of the game's comes near it.
inline constexpr qsizetype kLongestZipName = 512;

} // namespace hueloom::game_fonts
