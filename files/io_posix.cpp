#include "io_posix_p.h"

#include "file_ops_p.h"

#include <QFile>

#include <cerrno>

namespace hueloom::files::posix {

using detail::injectedFault;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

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

int closeReporting(Descriptor& fd, const QString& path) {
    const int fault = injectedFault(FileStep::Close, path);
    const int closed = ::close(fd.release());
    if (fault)
        return fault;
    return closed == 0 ? 0 : errno;
}

bool markedReadOnly(const struct stat& status) {
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool sameIdentity(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace hueloom::files::posix
