#include "game_font_source.h"

#include "game_folders/game_folder.h"
#include "game_folders/worker_threads.h"
#include "game_fonts/installation.h"

#include <mutex>

namespace hueloom::ingame_preview {

namespace {
using namespace Qt::StringLiterals;
}

std::shared_ptr<const PlaceFonts> loadPlaceFonts(const QString& folder, std::stop_token stop) {
    if (stop.stop_requested())
        return PlaceFonts::standIn(u"reading the game's fonts was stopped"_s);
    // Only a folder that is the game, by the rule the search and "Other
    // folder…" follow too.
    const game_folders::GameFolder game = game_folders::findGameFolder(folder);
    if (!game.isTheGame())
        return PlaceFonts::standIn(game.problem);
    return PlaceFonts::fromInstallation(
        game_fonts::loadInstallation(game.q4base, game_fonts::placeFontNeeds()));
}

// What the loading thread shares with the source. The thread is never
// waited for: it keeps this alive, and hands its result over only while the
// source still exists. Everything in it is read and written under the lock,
// on both sides, so the hand-over is ordered by our own lock and not by
// the event queue of Qt's that carries the call.
struct GameFontSource::Load {
    std::stop_source stop;
    std::mutex lock;
    GameFontSource* owner = nullptr;
    std::shared_ptr<const PlaceFonts> result;
};

GameFontSource::GameFontSource(const QString& folder, QObject* parent)
    : GameFontSource(Loader([folder](std::stop_token stop) {
                         return loadPlaceFonts(folder, std::move(stop));
                     }),
                     parent) {}

GameFontSource::GameFontSource(Loader loader, QObject* parent)
    : QObject(parent)
    , m_loader(std::move(loader)) {}

GameFontSource::~GameFontSource() {
    if (!m_load)
        return;
    m_load->stop.request_stop();
    // Once this returns, the thread can no longer call this object; a call
    // it queued before goes with the object's pending events.
    const std::lock_guard guard(m_load->lock);
    m_load->owner = nullptr;
}

void GameFontSource::start() {
    if (m_load)
        return;
    m_load = std::make_shared<Load>();
    m_load->owner = this;
    m_loading = true;
    game_folders::startWorkerThread([load = m_load, loader = m_loader] {
        std::shared_ptr<const PlaceFonts> fonts = loader(load->stop.get_token());
        const std::lock_guard guard(load->lock);
        if (!load->owner || load->stop.stop_requested())
            return;
        load->result = std::move(fonts);
        // A call Qt builds itself: nothing of ours crosses in it.
        QMetaObject::invokeMethod(load->owner, &GameFontSource::takeFonts, Qt::QueuedConnection);
    });
}

void GameFontSource::takeFonts() {
    std::shared_ptr<const PlaceFonts> fonts;
    {
        const std::lock_guard guard(m_load->lock);
        fonts = std::move(m_load->result);
    }
    m_loading = false;
    emit fontsRead(std::move(fonts));
}

bool GameFontSource::isLoading() const {
    return m_loading;
}

} // namespace hueloom::ingame_preview
