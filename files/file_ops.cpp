#include "file_ops.h"
#include "fault_hook_p.h"

#include "file_ops_p.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace hueloom::files {

namespace {

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

} // namespace

FaultHook setFaultHook(FaultHook hook) {
    return std::exchange(faultHook(), std::move(hook));
}

namespace detail {

int injectedFault(FileStep step, const QString& path) {
    return faultHook() ? faultHook()(step, path) : 0;
}

QString reasonFor(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileResult systemFailure(const QString& path, int error) {
    FileResult result = FileResult::failure(FileError::System, path, reasonFor(error));
    result.denied = error == EACCES || error == EPERM;
    return result;
}

FileResult sameFileFailure(const QString& source, const QString& destination) {
    return FileResult::failure(FileError::SameFile, destination,
                               QStringLiteral("it is the file %1 itself").arg(source));
}

FileResult readOnlyFailure(const QString& path) {
    return FileResult::failure(FileError::ReadOnly, path,
                               QStringLiteral("%1 (the file is read-only)").arg(reasonFor(EACCES)));
}

FileResult notARegularFile(const QString& path) {
    return FileResult::failure(FileError::System, path, QStringLiteral("it is not a regular file"));
}

FileResult danglingLinkFailure(const QString& path) {
    return FileResult::failure(
        FileError::System, path,
        QStringLiteral(
            "it is a link to a file that does not exist; nothing is written through it"));
}

std::optional<FolderListing> injectedListingFault(const QString& folder) {
    if (const int fault = injectedFault(FileStep::Open, folder))
        return FolderListing{systemFailure(folder, fault), {}};
    return std::nullopt;
}

namespace {

// Each UTF-16 code unit as UTF-8 writes a character below U+10000 (a
// surrogate on its own too): the bytes then compare as the code units do,
// and ASCII stays as it is.
void appendInCodeUnitOrder(std::string& bytes, QStringView text) {
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit < 0x80) {
            bytes += char(unit);
        } else if (unit < 0x800) {
            bytes += char(0xC0 | (unit >> 6));
            bytes += char(0x80 | (unit & 0x3F));
        } else {
            bytes += char(0xE0 | (unit >> 12));
            bytes += char(0x80 | ((unit >> 6) & 0x3F));
            bytes += char(0x80 | (unit & 0x3F));
        }
    }
}

} // namespace

void ListingNames::addAscii(std::string_view name) {
    Entry entry{m_bytes.size(), name.size(), m_bytes.size(), name.size(), -1};
    m_bytes += name;
    // Case folding leaves ASCII as it is but for the capitals.
    if (std::ranges::any_of(name, [](char c) { return c >= 'A' && c <= 'Z'; })) {
        entry.keyAt = m_bytes.size();
        for (const char c : name)
            m_bytes += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    m_entries.push_back(entry);
}

void ListingNames::add(QString name) {
    Entry entry{m_bytes.size(), 0, 0, 0, qsizetype(m_decoded.size())};
    appendInCodeUnitOrder(m_bytes, name);
    entry.nameSize = m_bytes.size() - entry.nameAt;
    entry.keyAt = m_bytes.size();
    appendInCodeUnitOrder(m_bytes, name.toCaseFolded());
    entry.keySize = m_bytes.size() - entry.keyAt;
    m_decoded.push_back(std::move(name));
    m_entries.push_back(entry);
}

std::vector<QString> ListingNames::sorted() && {
    const std::string_view bytes = m_bytes;
    std::ranges::sort(m_entries, [bytes](const Entry& a, const Entry& b) {
        const std::string_view aKey = bytes.substr(a.keyAt, a.keySize);
        const std::string_view bKey = bytes.substr(b.keyAt, b.keySize);
        if (const int order = aKey.compare(bKey); order != 0)
            return order < 0;
        return bytes.substr(a.nameAt, a.nameSize) < bytes.substr(b.nameAt, b.nameSize);
    });
    std::vector<QString> names;
    names.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        if (entry.decoded >= 0)
            names.push_back(std::move(m_decoded[std::size_t(entry.decoded)]));
        else
            names.push_back(
                QString::fromLatin1(bytes.data() + entry.nameAt, qsizetype(entry.nameSize)));
    }
    return names;
}

void sortForDisplay(std::vector<QString>& names) {
    ListingNames listing;
    for (QString& name : names)
        listing.add(std::move(name));
    names = std::move(listing).sorted();
}

} // namespace detail

FolderListing listFolder(const QString& folder, EntryKind kind) {
    const bool folders = kind == EntryKind::Folders;
    FolderContents contents = detail::scanFolder(folder, folders, !folders);
    return {std::move(contents.result), std::move(folders ? contents.folders : contents.files)};
}

FolderContents listFolderContents(const QString& folder) {
    return detail::scanFolder(folder, true, true);
}

} // namespace hueloom::files
