#include "game_drives.h"

#include "files/drives.h"
#include "game_folders/finder.h"

#include <QtGlobal>

namespace hueloom::app {

namespace {

// After c: and before z:, which the home folder and the root hold.
constexpr char kFirstLetter = 'q';
constexpr char kLastLetter = 'y';

} // namespace

void mapGameFolders(const game_folders::Environment& environment) {
#ifdef Q_OS_WIN
    Q_UNUSED(environment);
#else
    files::setMappedFolderSource([environment] {
        std::vector<files::MappedFolder> drives;
        char letter = kFirstLetter;
        for (const game_folders::Installation& found :
             game_folders::findInstallations(environment)) {
            if (letter > kLastLetter)
                break;
            drives.push_back(
                {QString(QLatin1Char(letter)) + u':', found.folder, found.label, found.q4base});
            ++letter;
        }
        return drives;
    });
#endif
}

} // namespace hueloom::app
