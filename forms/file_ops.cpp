#include "file_ops.h"

#include "drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include <QSaveFile>

#include <windows.h>

#include <string>
#else
#include <cstdio> // renameat2
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hueloom::forms {

namespace {

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

int injectedFault(FileStep step, const QString& path) {
    return faultHook() ? faultHook()(step, path) : 0;
}

QString reasonFor(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileResult systemFailure(const QString& path, int error) {
    return FileResult::failure(FileError::System, path, reasonFor(error));
}

FileResult sameFileFailure(const QString& source, const QString& destination) {
    return FileResult::failure(FileError::SameFile, destination,
                               QStringLiteral("it is the file %1 itself").arg(source));
}

FileResult readOnlyFailure(const QString& path) {
    return FileResult::failure(FileError::ReadOnly, path,
                               QStringLiteral("%1 (the file is read-only)").arg(reasonFor(EACCES)));
}

// Without regard to case, names differing only in case in a fixed order.
// Folding each name once up front keeps a folder of 100 000 files quick.
void sortForDisplay(std::vector<QString>& names) {
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString& name : names)
        keyed.emplace_back(name.toCaseFolded(), std::move(name));
    std::ranges::sort(keyed);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

#ifndef Q_OS_WIN

FileResult notARegularFile(const QString& path) {
    return FileResult::failure(FileError::System, path, QStringLiteral("it is not a regular file"));
}

// A hidden name for the new copy, beside the file it will replace.
QString temporaryNameFor(const QString& target) {
    const QFileInfo info(target);
    return joinPath(QDir::toNativeSeparators(info.absolutePath()),
                    QStringLiteral(".%1.%2.tmp")
                        .arg(info.fileName())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// A descriptor that is closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Writes everything or returns the errno of the write that failed; a short
// write (a full disk, a file-size limit) goes round again and then fails.
int writeAll(int fd, const char* data, qsizetype size, const QString& path) {
    while (size > 0) {
        if (const int fault = injectedFault(FileStep::Write, path))
            return fault;
        const ssize_t written = ::write(fd, data, std::size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO; // a file that takes nothing would keep us here forever
        data += written;
        size -= written;
    }
    return 0;
}

// Releases the descriptor whatever happens and reports whether closing
// succeeded. close() is not repeated on EINTR: the descriptor is gone then.
int closeReporting(Descriptor& fd, const QString& path) {
    const int fault = injectedFault(FileStep::Close, path);
    const int closed = ::close(fd.release());
    if (fault)
        return fault;
    return closed == 0 ? 0 : errno;
}

// Windows refuses to write a file with the read-only attribute; here that
// is a file without any write permission bit. Checked by hand because the
// system lets root write it anyway.
bool markedReadOnly(const struct stat& status) {
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool sameIdentity(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Unlinks a temporary file unless told it has found its place.
class TemporaryFile {
public:
    explicit TemporaryFile(QByteArray path)
        : m_path(std::move(path)) {}
    ~TemporaryFile() {
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const QByteArray& path() const { return m_path; }
    void keep() { m_path.clear(); }

private:
    QByteArray m_path;
};

} // namespace

FileResult appendToFile(const QString& path, const QByteArray& data,
                        const QByteArray& beforeUnfinishedLine) {
    if (const int fault = injectedFault(FileStep::Open, path))
        return systemFailure(path, fault);

    const QByteArray name = encoded(path);
    bool created = false;
    // Non-blocking, so that a pipe under a configuration file's name cannot
    // hold the program up; for files and devices it changes nothing.
    constexpr int kFlags = O_APPEND | O_CLOEXEC | O_NONBLOCK;
    Descriptor fd(::open(name.constData(), O_RDWR | kFlags));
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
    if (error)
        return systemFailure(path, error);

    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        error = errno;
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

    error = writeAll(fd.get(), bytes.constData(), bytes.size(), path);
    // Write errors that the system reports late (on network file systems,
    // say) come out here, while the attempt can still be taken back.
    if (!error)
        error = injectedFault(FileStep::Close, path);
    if (!error && regular && ::fdatasync(fd.get()) != 0)
        error = errno;
    if (error) {
        const bool undone = undo();
        return undone ? systemFailure(path, error)
                      : FileResult::failure(FileError::Incomplete, path, reasonFor(error));
    }
    // The line is on the disk; a failing close() cannot take it back.
    ::close(fd.release());
    return FileResult::success();
}

FileResult replaceWithCopy(const QString& source, const QString& destination) {
    if (const int fault = injectedFault(FileStep::Open, source))
        return systemFailure(source, fault);
    // Non-blocking, so that opening a pipe cannot hold the program up; the
    // source is refused below unless it is a regular file.
    Descriptor in(::open(encoded(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid())
        return systemFailure(source, errno);
    struct stat from {};
    if (::fstat(in.get(), &from) != 0)
        return systemFailure(source, errno);
    if (S_ISDIR(from.st_mode))
        return systemFailure(source, EISDIR);
    if (!S_ISREG(from.st_mode))
        return notARegularFile(source);

    // A destination that is a link to a file keeps its link: the copy
    // replaces the file it points to.
    QByteArray target = encoded(destination);
    struct stat to {};
    const bool exists = ::stat(target.constData(), &to) == 0;
    if (!exists && errno != ENOENT)
        return systemFailure(destination, errno);
    mode_t mode = 0666;
    if (exists) {
        if (sameIdentity(from, to))
            return sameFileFailure(source, destination);
        if (S_ISDIR(to.st_mode))
            return systemFailure(destination, EISDIR);
        // Replacing a device or a pipe (through a link) would swap a file in
        // for the system's own node.
        if (!S_ISREG(to.st_mode))
            return notARegularFile(destination);
        if (markedReadOnly(to))
            return readOnlyFailure(destination);
        mode = to.st_mode & 07777;
        struct stat link {};
        if (::lstat(target.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
            const std::unique_ptr<char, decltype(&std::free)> resolved(
                ::realpath(target.constData(), nullptr), &std::free);
            if (!resolved)
                return systemFailure(destination, errno);
            target = resolved.get();
        }
    }

    if (const int fault = injectedFault(FileStep::Open, destination))
        return systemFailure(destination, fault);
    Descriptor out;
    std::unique_ptr<TemporaryFile> temporary;
    for (int attempt = 0; attempt < 100 && !out.valid(); ++attempt) {
        const QByteArray name = encoded(temporaryNameFor(QFile::decodeName(target)));
        out.reset(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (out.valid())
            temporary = std::make_unique<TemporaryFile>(name);
        else if (errno != EEXIST)
            return systemFailure(destination, errno);
    }
    if (!out.valid())
        return systemFailure(destination, EEXIST);
    // The old backup's permissions survive its replacement; a first backup
    // gets those of any new file.
    if (exists)
        (void)::fchmod(out.get(), mode);

    // In-kernel copy where the system offers it (and reflinks where the file
    // system can), else through a buffer.
    bool copied = false;
#ifdef Q_OS_LINUX
    for (;;) {
        if (const int fault = injectedFault(FileStep::Write, destination))
            return systemFailure(destination, fault);
        const ssize_t moved = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, 1 << 30, 0);
        if (moved > 0) {
            copied = true;
            continue;
        }
        if (moved == 0) {
            copied = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (copied || (errno != ENOSYS && errno != EXDEV && errno != EINVAL &&
                       errno != EOPNOTSUPP && errno != EBADF))
            return systemFailure(destination, errno);
        break;
    }
#endif
    std::unique_ptr<char[]> buffer(copied ? nullptr : new char[64 * 1024]);
    while (!copied) {
        const ssize_t got = ::read(in.get(), buffer.get(), 64 * 1024);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemFailure(source, errno);
        }
        if (got == 0)
            break;
        if (const int error = writeAll(out.get(), buffer.get(), got, destination))
            return systemFailure(destination, error);
    }
    // On the disk before it takes the backup's name: a power cut after the
    // swap must not leave an empty backup where the old one was.
    if (::fdatasync(out.get()) != 0)
        return systemFailure(destination, errno);
    if (const int error = closeReporting(out, destination))
        return systemFailure(destination, error);

    if (const int fault = injectedFault(FileStep::Rename, destination))
        return systemFailure(destination, fault);
#ifdef Q_OS_LINUX
    // Swapping the two names replaces the old file just as atomically as a
    // rename, without a second flush that ext4 forces when a rename lands on
    // an existing file. The old contents, now under the temporary name, go
    // when the temporary file does. Where the file system cannot swap, the
    // plain rename below does the same job.
    if (exists && ::renameat2(AT_FDCWD, temporary->path().constData(), AT_FDCWD, target.constData(),
                              RENAME_EXCHANGE) == 0)
        return FileResult::success();
#endif
    if (::rename(temporary->path().constData(), target.constData()) != 0)
        return systemFailure(destination, errno);
    temporary->keep();
    return FileResult::success();
}

FolderListing listFolder(const QString& folder, EntryKind kind) {
    FolderListing listing;
    if (const int fault = injectedFault(FileStep::Open, folder)) {
        listing.result = systemFailure(folder, fault);
        return listing;
    }
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        listing.result = systemFailure(folder, errno);
        return listing;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
    if (!dir) {
        listing.result = systemFailure(folder, errno);
        ::close(fd);
        return listing;
    }

    // The entry's type comes with the name on most file systems; only links
    // and file systems that do not say need a stat.
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) {
                listing.result = systemFailure(folder, errno);
                listing.names.clear();
                return listing;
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
        const bool wanted = kind == EntryKind::Folders ? isFolder : !isFolder && name[0] != '.';
        if (!wanted)
            continue;
        // A name that is not valid text in the system's encoding cannot be
        // spelt again to open it; it is left out rather than listed unusable.
        QString decoded = QFile::decodeName(name);
        if (QFile::encodeName(decoded) == name)
            listing.names.push_back(std::move(decoded));
    }
    sortForDisplay(listing.names);
    return listing;
}

#else // Q_OS_WIN

struct FileId {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> fileId(const QString& path) {
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), 0,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

bool markedReadOnly(const QString& path) {
    const DWORD attributes = ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

} // namespace

FileResult appendToFile(const QString& path, const QByteArray& data,
                        const QByteArray& beforeUnfinishedLine) {
    if (const int fault = injectedFault(FileStep::Open, path))
        return systemFailure(path, fault);
    QFile file(path);
    const bool created = !file.exists();
    if (!created && markedReadOnly(path))
        return readOnlyFailure(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return FileResult::failure(FileError::System, path, file.errorString());

    const qint64 originalSize = file.size();
    QByteArray bytes;
    char last = 0;
    if (originalSize > 0 && !beforeUnfinishedLine.isEmpty() && file.seek(originalSize - 1) &&
        file.getChar(&last) && last != '\n')
        bytes = beforeUnfinishedLine;
    bytes += data;

    const auto undo = [&](const QString& reason) {
        if (created) {
            file.close();
            QFile::remove(path);
        } else {
            file.resize(originalSize);
            file.close();
        }
        return FileResult::failure(FileError::System, path, reason);
    };
    if (const int fault = injectedFault(FileStep::Write, path))
        return undo(reasonFor(fault));
    if (file.write(bytes) != bytes.size())
        return undo(file.errorString());
    if (const int fault = injectedFault(FileStep::Close, path))
        return undo(reasonFor(fault));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return undo(file.errorString());
    return FileResult::success();
}

FileResult replaceWithCopy(const QString& source, const QString& destination) {
    if (const int fault = injectedFault(FileStep::Open, source))
        return systemFailure(source, fault);
    QFile in(source);
    if (QFileInfo(source).isDir())
        return systemFailure(source, EISDIR);
    if (!in.open(QIODevice::ReadOnly))
        return FileResult::failure(FileError::System, source, in.errorString());
    if (QFileInfo::exists(destination)) {
        const std::optional<FileId> from = fileId(source);
        if (from && from == fileId(destination))
            return sameFileFailure(source, destination);
        if (QFileInfo(destination).isDir())
            return systemFailure(destination, EISDIR);
        if (markedReadOnly(destination))
            return readOnlyFailure(destination);
    }

    if (const int fault = injectedFault(FileStep::Open, destination))
        return systemFailure(destination, fault);
    QSaveFile out(destination);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return FileResult::failure(FileError::System, destination, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return FileResult::failure(FileError::System, source, in.errorString());
        if (const int fault = injectedFault(FileStep::Write, destination))
            return systemFailure(destination, fault);
        if (out.write(chunk) != chunk.size())
            return FileResult::failure(FileError::System, destination, out.errorString());
    }
    if (const int fault = injectedFault(FileStep::Close, destination))
        return systemFailure(destination, fault);
    if (const int fault = injectedFault(FileStep::Rename, destination))
        return systemFailure(destination, fault);
    if (!out.commit())
        return FileResult::failure(FileError::System, destination, out.errorString());
    return FileResult::success();
}

FolderListing listFolder(const QString& folder, EntryKind kind) {
    FolderListing listing;
    if (const int fault = injectedFault(FileStep::Open, folder)) {
        listing.result = systemFailure(folder, fault);
        return listing;
    }
    const QDir dir(folder);
    if (!dir.exists()) {
        listing.result = systemFailure(folder, ENOENT);
        return listing;
    }
    // Qt does not look at a folder's access rights here; asking the system
    // for its first entry does, so a folder the player may not read is
    // reported rather than shown empty.
    const std::wstring pattern =
        QDir::toNativeSeparators(dir.absoluteFilePath(QStringLiteral("*"))).toStdWString();
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            listing.result = systemFailure(folder, error == ERROR_ACCESS_DENIED ? EACCES : EIO);
            return listing;
        }
    } else {
        ::FindClose(search);
    }
    // Hidden and system files are left out unless asked for; folders are
    // all listed.
    const QDir::Filters filters =
        kind == EntryKind::Folders ? QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden : QDir::Files;
    for (const QString& name : dir.entryList(filters, QDir::Unsorted))
        listing.names.push_back(name);
    sortForDisplay(listing.names);
    return listing;
}

#endif

FaultHook setFaultHook(FaultHook hook) {
    return std::exchange(faultHook(), std::move(hook));
}

} // namespace hueloom::forms
