#pragma once

// What the platform parts of the file operations share: the fault hook's
// question, the failures they report, and the order the lists show names in.

#include "file_ops.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hueloom::files::detail {

// The errno value the installed fault hook makes this step fail with, or 0.
int injectedFault(FileStep step, const QString& path);

// The system's words for an errno value.
QString reasonFor(int error);

FileResult systemFailure(const QString& path, int error);
FileResult sameFileFailure(const QString& source, const QString& destination);
FileResult readOnlyFailure(const QString& path);
FileResult notARegularFile(const QString& path);
// A symbolic link to nothing: writing through it would create a file
// wherever the link points, so it is refused as cp refuses it.
FileResult danglingLinkFailure(const QString& path);

// A listing that failed before it began, when the fault hook says so.
std::optional<FolderListing> injectedListingFault(const QString& folder);

// The names of a listing in the order the lists show them: without regard to
// case (by the names case-folded), names differing only in case in a fixed
// order (by the names themselves), both compared by their UTF-16 code units
// as QString compares them. A folder's names are gathered, sorted by keys
// compared as bytes, and only then made QStrings: a folder of 100 000 files
// is listed at about the speed of its scan.
class ListingNames {
public:
    // A name of ASCII characters only: kept as it was read.
    void addAscii(std::string_view name);
    void add(QString name);
    std::vector<QString> sorted() &&;

private:
    struct Entry {
        std::size_t nameAt; // in m_bytes: the name's ASCII bytes, or its order key
        std::size_t nameSize;
        std::size_t keyAt; // in m_bytes: the name case-folded
        std::size_t keySize;
        qsizetype decoded; // in m_decoded, for a name that is not ASCII; else -1
    };
    std::string m_bytes;
    std::vector<Entry> m_entries;
    std::vector<QString> m_decoded;
};

// The names in that order.
void sortForDisplay(std::vector<QString>& names);

// One look at a folder, each platform's own: its sub-folders, its files, or
// both, each in display order.
FolderContents scanFolder(const QString& folder, bool wantFolders, bool wantFiles);

} // namespace hueloom::files::detail
