// Replacing a file by a copy of another on POSIX systems: the copy is
// written beside the destination, flushed, and only then takes its name.

#include "file_ops.h"

#include "drives.h"
#include "file_ops_p.h"
#include "io_posix_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio> // renameat2
#include <cstdlib>
#include <memory>

#include <fcntl.h>

namespace hueloom::files {

using detail::danglingLinkFailure;
using detail::injectedFault;
using detail::notARegularFile;
using detail::readOnlyFailure;
using detail::sameFileFailure;
using detail::systemFailure;
using posix::closeReporting;
using posix::Descriptor;
using posix::encoded;
using posix::markedReadOnly;
using posix::sameIdentity;
using posix::TemporaryFile;
using posix::writeAll;

namespace {

// A hidden name for the new copy, beside the file it will replace.
QString temporaryNameFor(const QString& target) {
    const QFileInfo info(target);
    return joinPath(QDir::toNativeSeparators(info.absolutePath()),
                    QStringLiteral(".%1.%2.tmp")
                        .arg(info.fileName())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// The source of a copy, open for reading; only a regular file will do.
// Non-blocking, so that opening a pipe cannot hold the program up.
FileResult openSource(const QString& source, Descriptor& in, struct stat& status) {
    if (const int fault = injectedFault(FileStep::Open, source))
        return systemFailure(source, fault);
    in.reset(::open(encoded(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid())
        return systemFailure(source, errno);
    if (::fstat(in.get(), &status) != 0)
        return systemFailure(source, errno);
    if (S_ISDIR(status.st_mode))
        return systemFailure(source, EISDIR);
    if (!S_ISREG(status.st_mode))
        return notARegularFile(source);
    return FileResult::success();
}

// What a copy replaces: whether a file is there, the permissions the new
// one takes over, and the name to write (the file a link points to, so the
// link stays a link).
struct CopyTarget {
    QByteArray name;
    bool exists = false;
    mode_t mode = 0666;
};

// With no source (data written from memory) there is no same-file question.
FileResult checkDestination(const QString& source, const QString& destination,
                            const struct stat* from, CopyTarget& target) {
    target.name = encoded(destination);
    struct stat to {};
    target.exists = ::stat(target.name.constData(), &to) == 0;
    if (!target.exists) {
        if (errno != ENOENT)
            return systemFailure(destination, errno);
        struct stat link {};
        if (::lstat(target.name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return danglingLinkFailure(destination);
        return FileResult::success();
    }
    if (from && sameIdentity(*from, to))
        return sameFileFailure(source, destination);
    if (S_ISDIR(to.st_mode))
        return systemFailure(destination, EISDIR);
    // Replacing a device or a pipe (through a link) would swap a file in for
    // the system's own node.
    if (!S_ISREG(to.st_mode))
        return notARegularFile(destination);
    if (markedReadOnly(to))
        return readOnlyFailure(destination);
    target.mode = to.st_mode & 07777;
    struct stat link {};
    if (::lstat(target.name.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> resolved(
            ::realpath(target.name.constData(), nullptr), &std::free);
        if (!resolved)
            return systemFailure(destination, errno);
        target.name = resolved.get();
    }
    return FileResult::success();
}

// A new hidden file beside the destination, created by this call alone.
FileResult createTemporary(const CopyTarget& target, const QString& destination, Descriptor& out,
                           std::unique_ptr<TemporaryFile>& temporary) {
    if (const int fault = injectedFault(FileStep::Open, destination))
        return systemFailure(destination, fault);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = encoded(temporaryNameFor(QFile::decodeName(target.name)));
        out.reset(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (out.valid()) {
            temporary = std::make_unique<TemporaryFile>(name);
            // The old backup's permissions survive its replacement; a first
            // backup gets those of any new file.
            if (target.exists)
                (void)::fchmod(out.get(), target.mode);
            return FileResult::success();
        }
        if (errno != EEXIST)
            return systemFailure(destination, errno);
    }
    return systemFailure(destination, EEXIST);
}

// Copies in the kernel where the system offers it (and reflinks where the
// file system can), else through a buffer.
FileResult copyContents(int in, int out, const QString& source, const QString& destination) {
#ifdef Q_OS_LINUX
    bool copied = false;
    for (;;) {
        if (const int fault = injectedFault(FileStep::Write, destination))
            return systemFailure(destination, fault);
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (moved > 0) {
            copied = true;
            continue;
        }
        if (moved == 0)
            return FileResult::success();
        if (errno == EINTR)
            continue;
        if (copied || (errno != ENOSYS && errno != EXDEV && errno != EINVAL &&
                       errno != EOPNOTSUPP && errno != EBADF))
            return systemFailure(destination, errno);
        break;
    }
#endif
    constexpr qsizetype kChunk = 64 * 1024;
    const std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
        const ssize_t got = ::read(in, buffer.get(), kChunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemFailure(source, errno);
        }
        if (got == 0)
            return FileResult::success();
        if (const int error = writeAll(out, buffer.get(), got, destination))
            return systemFailure(destination, error);
    }
}

// Puts the finished copy in the destination's place in one step.
FileResult commitCopy(TemporaryFile& temporary, const CopyTarget& target,
                      const QString& destination) {
    if (const int fault = injectedFault(FileStep::Rename, destination))
        return systemFailure(destination, fault);
#ifdef Q_OS_LINUX
    // Swapping the two names replaces the old file just as atomically as a
    // rename, without a second flush that ext4 forces when a rename lands on
    // an existing file. The old contents, now under the temporary name, go
    // when the temporary file does. Where the file system cannot swap, the
    // plain rename below does the same job.
    if (target.exists && ::renameat2(AT_FDCWD, temporary.path().constData(), AT_FDCWD,
                                     target.name.constData(), RENAME_EXCHANGE) == 0)
        return FileResult::success();
#endif
    if (::rename(temporary.path().constData(), target.name.constData()) != 0)
        return systemFailure(destination, errno);
    temporary.keep();
    return FileResult::success();
}

// Writes what fill puts in the new file beside the destination, puts it on
// the disk and then gives it the destination's name.
template <typename Fill>
FileResult writeAndCommit(const CopyTarget& target, const QString& destination, Fill fill) {
    Descriptor out;
    std::unique_ptr<TemporaryFile> temporary;
    if (FileResult created = createTemporary(target, destination, out, temporary); !created.ok())
        return created;
    if (FileResult filled = fill(out.get()); !filled.ok())
        return filled;
    // On the disk before it takes the file's name: a power cut after the
    // swap must not leave an empty file where the old one was.
    if (::fdatasync(out.get()) != 0)
        return systemFailure(destination, errno);
    if (const int error = closeReporting(out, destination))
        return systemFailure(destination, error);
    return commitCopy(*temporary, target, destination);
}

} // namespace

FileResult replaceWithCopy(const QString& source, const QString& destination) {
    Descriptor in;
    struct stat from {};
    if (FileResult opened = openSource(source, in, from); !opened.ok())
        return opened;
    CopyTarget target;
    if (FileResult checked = checkDestination(source, destination, &from, target); !checked.ok())
        return checked;
    return writeAndCommit(target, destination, [&](int out) {
        return copyContents(in.get(), out, source, destination);
    });
}

FileResult replaceWithData(const QByteArray& data, const QString& destination) {
    CopyTarget target;
    if (FileResult checked = checkDestination({}, destination, nullptr, target); !checked.ok())
        return checked;
    return writeAndCommit(target, destination, [&](int out) {
        if (const int fault = injectedFault(FileStep::Write, destination))
            return systemFailure(destination, fault);
        if (const int error = writeAll(out, data.constData(), data.size(), destination))
            return systemFailure(destination, error);
        return FileResult::success();
    });
}

} // namespace hueloom::files
