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

} // namespace detail

} // namespace hueloom::files
