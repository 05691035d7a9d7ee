// Any bytes as Steam's libraryfolders.vdf.

#include "game_folders/library_folders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_folders;
    const auto folders =
        libraryFolders(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // No folder comes from nothing: each is at most the file's length.
    for (const QString& folder : folders) {
        if (folder.size() > qsizetype(size))
            __builtin_trap();
    }
    return 0;
}
