// The file operations on POSIX systems, on plain descriptors: appends are
// taken back through the descriptor that wrote them.

#include "file_ops.h"

#include "file_ops_p.h"
#include "io_posix_p.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>

namespace hueloom::files {

using detail::danglingLinkFailure;
using detail::injectedFault;
using detail::notARegularFile;
using detail::readOnlyFailure;
using detail::reasonFor;
using detail::systemFailure;
using posix::Descriptor;
using posix::encoded;
using posix::markedReadOnly;
using posix::sameIdentity;
using posix::writeAll;

namespace {

// Opens the file to append to, creating it when missing. Non-blocking, so
// that a pipe under a configuration file's name cannot hold the program up;
// for files and devices it changes nothing.
int openForAppend(const QByteArray& name, Descriptor& fd, bool& created) {
    constexpr int kFlags = O_APPEND | O_CLOEXEC | O_NONBLOCK;
    fd.reset(::open(name.constData(), O_RDWR | kFlags));
    int error = fd.valid() ? 0 : errno;
    if (error == ENOENT) {
        // O_EXCL also refuses a dangling link instead of creating its target.
        fd.reset(::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666));
        error = fd.valid() ? 0 : errno;
        created = fd.valid();
    } else if (error == EACCES) {
        // Writable but not readable: append without looking at the last byte.
        fd.reset(::open(name.constData(), O_WRONLY | kFlags));
        if (fd.valid())
            error = 0;
    }
    return error;
}

} // namespace

FileResult appendToFile(const QString& path, const QByteArray& data,
                        const QByteArray& beforeUnfinishedLine) {
    if (const int fault = injectedFault(FileStep::Open, path))
        return systemFailure(path, fault);

    const QByteArray name = encoded(path);
    Descriptor fd;
    bool created = false;
    if (const int error = openForAppend(name, fd, created)) {
        struct stat link {};
        if (error == EEXIST && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return danglingLinkFailure(path);
        return systemFailure(path, error);
    }

    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        const int error = errno;
        if (created)
            ::unlink(name.constData());
        return systemFailure(path, error);
    }
    if (!created && markedReadOnly(status))
        return readOnlyFailure(path);
    // A pipe or a socket would swallow the line, or wait for a reader that
    // never comes, and a disk would be written over at its start. Character
    // devices stay allowed: writing to one is what it is for.
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISBLK(status.st_mode))
        return notARegularFile(path);

    const bool regular = S_ISREG(status.st_mode);
    const off_t originalSize = regular ? status.st_size : 0;
    QByteArray bytes;
    if (regular && originalSize > 0 && !beforeUnfinishedLine.isEmpty()) {
        char last = 0;
        if (::pread(fd.get(), &last, 1, originalSize - 1) == 1 && last != '\n')
            bytes = beforeUnfinishedLine;
    }
    bytes += data;

    // Takes this attempt back through the descriptor it wrote with, never by
    // name, so a file that meanwhile took the name is not touched; a file
    // this attempt created goes only while it still is the one by that name.
    const auto undo = [&]() -> bool {
        if (created) {
            struct stat now {};
            if (::stat(name.constData(), &now) != 0 || !sameIdentity(now, status))
                return true;
            return ::unlink(name.constData()) == 0;
        }
        return !regular || ::ftruncate(fd.get(), originalSize) == 0;
    };

    int error = writeAll(fd.get(), bytes.constData(), bytes.size(), path);
    // Write errors that the system reports late (on network file systems,
    // say) come out here, while the attempt can still be taken back.
    if (!error)
        error = injectedFault(FileStep::Close, path);
    if (!error && regular && ::fdatasync(fd.get()) != 0)
        error = errno;
    if (error) {
        return undo() ? systemFailure(path, error)
                      : FileResult::failure(FileError::Incomplete, path, reasonFor(error));
    }
    // The line is on the disk; a failing close() cannot take it back.
    ::close(fd.release());
    return FileResult::success();
}

namespace detail {

// One scan of the folder: its sub-folders, its other entries but hidden
// ones, or both.
FolderContents scanFolder(const QString& folder, bool folders, bool files) {
    FolderContents contents;
    if (std::optional<FolderListing> fault = injectedListingFault(folder)) {
        contents.result = std::move(fault->result);
        return contents;
    }
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        contents.result = systemFailure(folder, errno);
        return contents;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
    if (!dir) {
        contents.result = systemFailure(folder, errno);
        ::close(fd);
        return contents;
    }

    detail::ListingNames folderNames;
    detail::ListingNames fileNames;
    // The entry's type comes with the name on most file systems; only links
    // and file systems that do not say need a stat.
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) {
                contents.result = systemFailure(folder, errno);
                return contents;
            }
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            if (::fstatat(::dirfd(dir.get()), name, &status, 0) != 0)
                continue; // a dangling link leads nowhere
            isFolder = S_ISDIR(status.st_mode);
        }
        // Hidden folders stay listed: games and their launchers keep their
        // folders under names such as ~/.steam or ~/.wine.
        if (isFolder ? !folders : !files || name[0] == '.')
            continue;
        detail::ListingNames& names = isFolder ? folderNames : fileNames;
        const std::string_view bytes(name);
        if (std::ranges::all_of(bytes, [](char c) { return (c & 0x80) == 0; })) {
            names.addAscii(bytes);
            continue;
        }
        // A name that is not valid text in the system's encoding cannot be
        // spelt again to open it; it is left out rather than listed unusable.
        QString decoded = QFile::decodeName(name);
        if (QFile::encodeName(decoded) == name)
            names.add(std::move(decoded));
    }
    contents.folders = std::move(folderNames).sorted();
    contents.files = std::move(fileNames).sorted();
    return contents;
}

} // namespace detail

FileStart readFileStart(const QString& path, qint64 maxBytes) {
    if (const int fault = injectedFault(FileStep::Open, path))
        return {systemFailure(path, fault), {}, false};
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid())
        return {systemFailure(path, errno), {}, false};
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return {systemFailure(path, errno), {}, false};
    if (!S_ISREG(status.st_mode))
        return {notARegularFile(path), {}, false};
    FileStart start;
    // One byte past the limit tells whether the file goes on.
    start.bytes.resize(qsizetype(std::min<qint64>(maxBytes, status.st_size) + 1));
    qsizetype got = 0;
    while (got < start.bytes.size()) {
        const ssize_t n =
            ::read(fd.get(), start.bytes.data() + got, std::size_t(start.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {systemFailure(path, errno), {}, false};
        if (n == 0)
            break;
        got += n;
    }
    start.cut = got > maxBytes;
    start.bytes.truncate(std::min<qsizetype>(got, qsizetype(maxBytes)));
    return start;
}

} // namespace hueloom::files
