#include "game_drives.h"

#include "files/drives.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace hueloom::app {

namespace {

#ifndef Q_OS_WIN
// Elsewhere than on Windows, the installations found are drives of their
// own in the browser windows.

// After c: and before z:, which the home folder and the root hold.
constexpr char kFirstLetter = 'q';
constexpr char kLastLetter = 'y';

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
#endif

// Starts the search, its parent, after the first paint of the window it
// watches, by a queued call so that the paint completes first.
class FirstPaintStarter : public QObject {
public:
    explicit FirstPaintStarter(game_folders::InstallationSearch* search)
        : QObject(search) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                parent(),
                [search = static_cast<game_folders::InstallationSearch*>(parent())] {
                    search->start();
                },
                Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

} // namespace

std::unique_ptr<game_folders::InstallationSearch> makeGameSearch(game_folders::SearchSetup setup) {
    auto search = std::make_unique<game_folders::InstallationSearch>(std::move(setup));
    game_folders::InstallationSearch* const raw = search.get();
#ifndef Q_OS_WIN
    QObject::connect(raw, &game_folders::InstallationSearch::installationsFound, raw,
                     &mapInstallations);
#endif
    files::setDrivesWantedHook([search = QPointer(raw)] {
        if (search)
            search->start();
    });
    return search;
}

std::unique_ptr<game_folders::InstallationSearch> startGameSearch(game_folders::SearchSetup setup) {
    auto search = makeGameSearch(std::move(setup));
    search->start();
    return search;
}

void startAfterFirstPaint(game_folders::InstallationSearch& search, QWidget* window) {
    if (!window) {
        search.start();
        return;
    }
    // Owned by the search: gone with it, or once it has started it.
    auto* starter = new FirstPaintStarter(&search);
    window->installEventFilter(starter);
}

} // namespace hueloom::app
