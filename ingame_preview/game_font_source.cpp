#include "game_font_source.h"

#include "game_folders/search.h"
#include "game_fonts/installation.h"

#include <mutex>
#include <thread>

namespace hueloom::ingame_preview {

namespace {
using namespace Qt::StringLiterals;
}

std::shared_ptr<const PlaceFonts> loadPlaceFonts(const QString& folder, std::stop_token stop) {
    if (stop.stop_requested())
        return PlaceFonts::standIn(u"reading the game's fonts was stopped"_s);
    QString tried = folder;
    if (tried.isEmpty()) {
        const QList<game_folders::Installation> found =
            game_folders::findInstallations({game_folders::currentEnvironment()});
        if (found.empty())
            return PlaceFonts::standIn(
                u"no installation of the game found (give one with --game DIR)"_s);
        tried = found.front().q4base;
    }
    if (stop.stop_requested())
        return PlaceFonts::standIn(u"reading the game's fonts was stopped"_s);
    return PlaceFonts::fromInstallation(
        game_fonts::loadInstallation(tried, game_fonts::placeFontNeeds()));
}

// What the loading thread shares with the source. The thread is never
// waited for: it keeps this alive, and hands its result over only while the
// source still exists, under the lock its destructor takes.
struct GameFontSource::Load {
    std::stop_source stop;
    std::mutex lock;
    GameFontSource* owner = nullptr;
};

GameFontSource::GameFontSource(const QString& folder, QObject* parent)
    : GameFontSource(Loader([folder](std::stop_token stop) {
                         return loadPlaceFonts(folder, std::move(stop));
                     }),
                     parent) {}

GameFontSource::GameFontSource(Loader loader, QObject* parent)
    : QObject(parent)
    , m_loader(std::move(loader))
    , m_fonts(PlaceFonts::standIn(u"the game's fonts are not read yet"_s)) {}

GameFontSource::~GameFontSource() {
    if (!m_load)
        return;
    m_load->stop.request_stop();
    // Once this returns, the thread can no longer post to this object; a
    // result it posted before is removed with the object's pending events.
    const std::lock_guard guard(m_load->lock);
    m_load->owner = nullptr;
}

void GameFontSource::start() {
    if (m_load)
        return;
    m_load = std::make_shared<Load>();
    m_load->owner = this;
    m_loading = true;
    std::thread([load = m_load, loader = m_loader] {
        std::shared_ptr<const PlaceFonts> fonts = loader(load->stop.get_token());
        const std::lock_guard guard(load->lock);
        if (!load->owner || load->stop.stop_requested())
            return;
        GameFontSource* owner = load->owner;
        QMetaObject::invokeMethod(
            owner,
            [owner, fonts = std::move(fonts)] {
                if (fonts)
                    owner->m_fonts = fonts;
                owner->m_loading = false;
                emit owner->fontsChanged();
            },
            Qt::QueuedConnection);
    }).detach();
}

bool GameFontSource::isLoading() const {
    return m_loading;
}

} // namespace hueloom::ingame_preview
