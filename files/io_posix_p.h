#pragma once

// The pieces the POSIX file operations share: descriptors and temporary
// files that clean up after themselves, whole writes, and what the system
// says of a file.

#include <QByteArray>
#include <QString>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace hueloom::files::posix {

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

QByteArray encoded(const QString& path);

// Writes everything or returns the errno of the write that failed; a short
// write (a full disk, a file-size limit) goes round again and then fails.
int writeAll(int fd, const char* data, qsizetype size, const QString& path);

// Releases the descriptor whatever happens and reports whether closing
// succeeded. close() is not repeated on EINTR: the descriptor is gone then.
int closeReporting(Descriptor& fd, const QString& path);

// Windows refuses to write a file with the read-only attribute; here that
// is a file without any write permission bit. Checked by hand because the
// system lets root write it anyway.
bool markedReadOnly(const struct stat& status);

bool sameIdentity(const struct stat& a, const struct stat& b);

} // namespace hueloom::files::posix
