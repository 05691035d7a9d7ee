// The file operations on Windows, through Qt's files and the system's own
// calls, keeping the contract of file_ops.h: all or nothing, on the disk
// before success, Incomplete when an append cannot be taken back.

#include "file_ops.h"

#include "file_ops_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <io.h>
#include <windows.h>

namespace hueloom::files {

using detail::danglingLinkFailure;
using detail::injectedFault;
using detail::notARegularFile;
using detail::readOnlyFailure;
using detail::reasonFor;
using detail::sameFileFailure;
using detail::systemFailure;

namespace {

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

bool isDanglingLink(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() && !info.exists();
}

// What Qt reports of a failed step. Qt words the system's error but does
// not keep its code, so the code is read back at once: it is the thread's
// last error, which nothing in between has replaced.
FileResult qtFailure(const QString& path, const QFileDevice& file) {
    const DWORD code = ::GetLastError();
    FileResult result = FileResult::failure(FileError::System, path, file.errorString());
    result.denied = code == ERROR_ACCESS_DENIED;
    return result;
}

// Asks the system to put what was written on the disk.
bool flushToDisk(const QFile& file) {
    const intptr_t handle = ::_get_osfhandle(file.handle());
    return handle != -1 && ::FlushFileBuffers(reinterpret_cast<HANDLE>(handle));
}

} // namespace

FileResult appendToFile(const QString& path, const QByteArray& data,
                        const QByteArray& beforeUnfinishedLine) {
    if (const int fault = injectedFault(FileStep::Open, path))
        return systemFailure(path, fault);
    if (isDanglingLink(path))
        return danglingLinkFailure(path);
    QFile file(path);
    const bool created = !file.exists();
    // Windows refuses to open a folder as a file with "access denied", which
    // would read as a want of rights; it is a folder, as on POSIX systems.
    if (!created && QFileInfo(path).isDir())
        return systemFailure(path, EISDIR);
    if (!created && markedReadOnly(path))
        return readOnlyFailure(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return qtFailure(path, file);

    const qint64 originalSize = file.size();
    QByteArray bytes;
    char last = 0;
    if (originalSize > 0 && !beforeUnfinishedLine.isEmpty() && file.seek(originalSize - 1) &&
        file.getChar(&last) && last != '\n')
        bytes = beforeUnfinishedLine;
    bytes += data;

    // Takes this attempt back; only when that fails too may the file end in
    // part of the line.
    const auto undo = [&](const QString& reason) {
        bool undone = false;
        if (created) {
            file.close();
            undone = QFile::remove(path);
        } else {
            undone = file.resize(originalSize);
            file.close();
        }
        return FileResult::failure(undone ? FileError::System : FileError::Incomplete, path,
                                   reason);
    };
    if (const int fault = injectedFault(FileStep::Write, path))
        return undo(reasonFor(fault));
    if (file.write(bytes) != bytes.size())
        return undo(file.errorString());
    if (const int fault = injectedFault(FileStep::Close, path))
        return undo(reasonFor(fault));
    if (!flushToDisk(file))
        return undo(reasonFor(EIO));
    // The line is on the disk; a failing close cannot take it back.
    file.close();
    return FileResult::success();
}

namespace {

// Writes a new destination beside the old one and swaps it in by name:
// QSaveFile writes beside the file (beside the file a link points to, so a
// link stays a link), flushes and then renames. `write` fills the new file.
FileResult writeAndSwapIn(const QString& destination,
                          const std::function<FileResult(QSaveFile&)>& write) {
    if (const int fault = injectedFault(FileStep::Open, destination))
        return systemFailure(destination, fault);
    if (isDanglingLink(destination))
        return danglingLinkFailure(destination);
    QSaveFile out(destination);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return qtFailure(destination, out);
    if (FileResult written = write(out); !written.ok())
        return written;
    if (const int fault = injectedFault(FileStep::Rename, destination))
        return systemFailure(destination, fault);
    if (!out.commit())
        return qtFailure(destination, out);
    return FileResult::success();
}

} // namespace

FileResult replaceWithCopy(const QString& source, const QString& destination) {
    if (const int fault = injectedFault(FileStep::Open, source))
        return systemFailure(source, fault);
    QFile in(source);
    if (QFileInfo(source).isDir())
        return systemFailure(source, EISDIR);
    if (!in.open(QIODevice::ReadOnly))
        return qtFailure(source, in);
    if (QFileInfo::exists(destination)) {
        const std::optional<FileId> from = fileId(source);
        if (from && from == fileId(destination))
            return sameFileFailure(source, destination);
        if (QFileInfo(destination).isDir())
            return systemFailure(destination, EISDIR);
        if (markedReadOnly(destination))
            return readOnlyFailure(destination);
    }

    return writeAndSwapIn(destination, [&](QSaveFile& out) {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(64 * 1024);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
                return qtFailure(source, in);
            if (const int fault = injectedFault(FileStep::Write, destination))
                return systemFailure(destination, fault);
            if (out.write(chunk) != chunk.size())
                return qtFailure(destination, out);
        }
        if (const int fault = injectedFault(FileStep::Close, destination))
            return systemFailure(destination, fault);
        return FileResult::success();
    });
}

FileResult replaceWithData(const QByteArray& data, const QString& destination) {
    const QFileInfo info(destination);
    if (info.exists()) {
        if (info.isDir())
            return systemFailure(destination, EISDIR);
        // A device (NUL, CON, COM1), a pipe or anything else that is not a
        // plain file on a disk is never swapped for one.
        if (!info.isFile() || ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(
                                  destination.utf16())) == INVALID_FILE_ATTRIBUTES)
            return notARegularFile(destination);
        if (markedReadOnly(destination))
            return readOnlyFailure(destination);
    }
    return writeAndSwapIn(destination, [&](QSaveFile& out) {
        if (const int fault = injectedFault(FileStep::Write, destination))
            return systemFailure(destination, fault);
        if (out.write(data) != data.size())
            return qtFailure(destination, out);
        return FileResult::success();
    });
}

namespace detail {

// One look at the folder for the lists that show it: its sub-folders, its
// files, or both.
FolderContents scanFolder(const QString& folder, bool wantFolders, bool wantFiles) {
    if (std::optional<FolderListing> fault = injectedListingFault(folder))
        return {std::move(fault->result), {}, {}};
    FolderContents listing;
    const QDir dir(folder);
    if (!dir.exists()) {
        // A file where a folder was asked for is there, so not "missing".
        listing.result = systemFailure(folder, QFileInfo::exists(folder) ? ENOTDIR : ENOENT);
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
    // Folders are all listed; hidden files are left out. The entries carry
    // the attributes the system's listing gave, so sorting them into the
    // two kinds asks nothing more of the disk.
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden;
    if (wantFolders)
        filters |= QDir::Dirs;
    if (wantFiles)
        filters |= QDir::Files;
    for (const QFileInfo& entry : dir.entryInfoList(filters, QDir::Unsorted)) {
        if (entry.isDir())
            listing.folders.push_back(entry.fileName());
        else if (!entry.isHidden())
            listing.files.push_back(entry.fileName());
    }
    detail::sortForDisplay(listing.folders);
    detail::sortForDisplay(listing.files);
    return listing;
}

} // namespace detail

FileStart readFileStart(const QString& path, qint64 maxBytes) {
    if (const int fault = injectedFault(FileStep::Open, path))
        return {systemFailure(path, fault), {}, false};
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                      GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        const int error = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ENOENT
                          : code == ERROR_ACCESS_DENIED                                ? EACCES
                                                                                       : EIO;
        return {systemFailure(path, error), {}, false};
    }
    const std::unique_ptr<void, decltype(&::CloseHandle)> closer(handle, &::CloseHandle);
    // A pipe or a device (CON, a COM port) is no file to read.
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        return {notARegularFile(path), {}, false};
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size))
        return {systemFailure(path, EIO), {}, false};
    FileStart start;
    // One byte past the limit tells whether the file goes on.
    start.bytes.resize(qsizetype(std::min<qint64>(maxBytes, size.QuadPart) + 1));
    qsizetype got = 0;
    while (got < start.bytes.size()) {
        DWORD n = 0;
        const DWORD want = DWORD(std::min<qsizetype>(start.bytes.size() - got, 1 << 20));
        if (!::ReadFile(handle, start.bytes.data() + got, want, &n, nullptr))
            return {systemFailure(path, EIO), {}, false};
        if (n == 0)
            break;
        got += qsizetype(n);
    }
    start.cut = got > maxBytes;
    start.bytes.truncate(std::min<qsizetype>(got, qsizetype(maxBytes)));
    return start;
}

} // namespace hueloom::files
