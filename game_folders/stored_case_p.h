#pragma once

// A folder's path spelt as the file system stores its names. Windows' names
// ignore case, and a path read from the registry keeps whatever case it was
// written in (Steam writes its SteamPath in lower case, installers as the
// player typed it), so one folder may be reached by several spellings.

#include <QString>

namespace hueloom::game_folders {

// The path, absolute with forward slashes, with each name as its folder
// holds it; unchanged where the system's names keep their case or a name
// cannot be looked up.
QString storedCase(const QString& path);

} // namespace hueloom::game_folders
