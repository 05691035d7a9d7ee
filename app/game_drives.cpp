#include "game_drives.h"

#include "files/drives.h"

#include <QPointer>

namespace hueloom::app {

namespace {

// After c: and before z:, which the home folder and the root hold.
constexpr char kFirstLetter = 'q';
constexpr char kLastLetter = 'y';

QPointer<game_folders::InstallationSearch>& programSearch() {
    static QPointer<game_folders::InstallationSearch> search;
    return search;
}

// The installations listed so far keep their places in the list, so each
// keeps its letter for the run.
void mapInstallations(const QList<game_folders::Installation>& installations) {
    std::vector<files::MappedFolder> drives;
    char letter = kFirstLetter;
    for (const game_folders::Installation& found : installations) {
        if (letter > kLastLetter)
            break;
        drives.push_back(
            {QString(QLatin1Char(letter)) + u':', found.folder, found.label, found.q4base});
        ++letter;
    }
    files::setMappedFolders(drives);
}

} // namespace

std::unique_ptr<game_folders::InstallationSearch> startGameSearch(game_folders::SearchSetup setup) {
    auto search = std::make_unique<game_folders::InstallationSearch>(std::move(setup));
    game_folders::InstallationSearch* const raw = search.get();
    programSearch() = raw;
#ifndef Q_OS_WIN
    QObject::connect(raw, &game_folders::InstallationSearch::installationsFound, raw,
                     &mapInstallations);
#endif
    files::setDrivesWantedHook([search = QPointer(raw)] {
        if (search)
            search->start();
    });
    raw->start();
    return search;
}

game_folders::InstallationSearch* gameSearch() {
    return programSearch();
}

} // namespace hueloom::app
