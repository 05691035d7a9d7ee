#pragma once

// What the platform parts of the file operations share: the fault hook's
// question, the failures they report, and the order the lists show names in.

#include "file_ops.h"

#include <optional>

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

// Without regard to case, names differing only in case in a fixed order.
void sortForDisplay(std::vector<QString>& names);

} // namespace hueloom::files::detail
