// POSIX file systems keep names as they are: a canonical path is already
// spelt as stored.

#include "stored_case_p.h"

namespace hueloom::game_folders {

QString storedCase(const QString& path) {
    return path;
}

} // namespace hueloom::game_folders
