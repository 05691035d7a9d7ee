#pragma once

// All file work of the program: appending to a file, replacing one file by a
// copy of another, and listing a folder. Every operation either completes or
// leaves the files as they were, and reports a failure as a value carrying
// the system's reason; nothing here throws or shows anything.
//
// The fault hook lets tests make a step fail as the system would, since
// permission bits alone cannot stop a test that runs as root.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace hueloom::files {

enum class FileError : std::uint8_t {
    None,
    SameFile,   // source and destination are one file
    ReadOnly,   // the destination exists and is marked read-only
    System,     // anything else the system refused
    Incomplete, // an append failed and could not be taken back: the file may
                // end in part of what was to be written
};

struct FileResult {
    FileError error = FileError::None;
    QString path;   // the file the failure concerns
    QString reason; // the system's words for it
    // The system refused for want of a right (EACCES, EPERM, Windows'
    // ERROR_ACCESS_DENIED), not for the state of the disk or the file.
    bool denied = false;

    bool ok() const { return error == FileError::None; }
    static FileResult success() { return {}; }
    static FileResult failure(FileError error, const QString& path, const QString& reason) {
        return {error, path, reason, false};
    }
};

// Appends data after the file's last byte, creating the file when missing.
// When the file is not empty and its last byte is not a line feed,
// beforeUnfinishedLine is written first. All or nothing: the data is on the
// disk before success is reported, and on any failure a partly written tail
// is cut off again and a file this call created is removed; only when that
// undoing fails too is the result Incomplete. A file marked read-only is
// refused, as Windows refuses it, and so are pipes, sockets and disks, and a
// link to a file that does not exist (none is created where it points).
FileResult appendToFile(const QString& path, const QByteArray& data,
                        const QByteArray& beforeUnfinishedLine = {});

// Replaces destination with a byte-for-byte copy of source. The copy is
// written to a temporary file beside the destination and renamed over it,
// so the destination is always either the old file or the whole new one,
// and no temporary file stays behind. Refused before anything is touched
// when both name the same file (however they are spelt), when the source is
// not a regular file, when an existing destination is marked read-only, or
// when the destination is a link to a file that does not exist.
FileResult replaceWithCopy(const QString& source, const QString& destination);

// Replaces destination with data by the same rule as a copy: written beside
// it and renamed over it. A link stays a link and the file it points to is
// replaced; a folder, a pipe, a device or any other special file is refused
// and left as it is, and so are a file marked read-only and a link to a file
// that does not exist.
FileResult replaceWithData(const QByteArray& data, const QString& destination);

// The first bytes of a regular file, up to maxBytes, for a look at a file
// the player keeps (a config that may bind the same key). Opened without
// waiting: a pipe, a device, a folder or any other special file is refused
// before a byte is read, so neither a FIFO nor a link to /dev/zero holds the
// caller up or fills its memory.
struct FileStart {
    FileResult result;
    QByteArray bytes;
    bool cut = false; // the file has more than maxBytes
};
FileStart readFileStart(const QString& path, qint64 maxBytes);

enum class EntryKind : std::uint8_t { Folders, Files };

struct FolderListing {
    FileResult result;
    std::vector<QString> names; // sorted as the lists show them
};

// The names in a folder: its sub-folders, or everything else in it but
// hidden files. Sorted without regard to case.
FolderListing listFolder(const QString& folder, EntryKind kind);

// Both kinds of names from one scan of the folder, each as listFolder gives
// them.
struct FolderContents {
    FileResult result;
    std::vector<QString> folders;
    std::vector<QString> files;
};
FolderContents listFolderContents(const QString& folder);

enum class FileStep : std::uint8_t { Open, Write, Close, Rename };

// Asked before every step; a nonzero errno value makes that step fail with
// that error, zero lets it run. For the temporary file of a copy the path
// given is the destination's.
using FaultHook = std::function<int(FileStep step, const QString& path)>;

} // namespace hueloom::files
