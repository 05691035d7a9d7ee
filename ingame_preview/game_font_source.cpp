#include "game_font_source.h"

#include "game_folders/game_folder.h"
#include "game_folders/worker_threads.h"
#include "game_fonts/installation.h"

#include <deque>
#include <mutex>
#include <system_error>

namespace hueloom::ingame_preview {

namespace {

using namespace Qt::StringLiterals;

// A load waiting for a thread, and what tells it not to start.
struct Job {
    std::function<void()> work;
    std::stop_token stop;
};

// The program's loading threads: at most kMostLoadingThreads, each taking
// the next job that waits once its own has ended, and ending when none does.
class LoadingThreads {
public:
    static LoadingThreads& instance() {
        // Never destroyed: a thread still at work at the end is not waited for.
        static auto* const threads = new LoadingThreads;
        return *threads;
    }

    void run(Job job) {
        const std::lock_guard guard(m_mutex);
        if (m_threads == kMostLoadingThreads) {
            m_waiting.push_back(std::move(job));
            return;
        }
        ++m_threads;
        try {
            game_folders::startWorkerThread(
                [this, job = std::move(job)]() mutable { work(std::move(job)); });
        } catch (const std::system_error&) {
            // No thread to be had now: it waits for one that ends.
            --m_threads;
            m_waiting.push_back(std::move(job));
        }
    }

private:
    void work(Job job) {
        for (;;) {
            if (!job.stop.stop_requested())
                job.work();
            job = {}; // what it held goes outside the lock
            const std::lock_guard guard(m_mutex);
            while (!m_waiting.empty() && m_waiting.front().stop.stop_requested())
                m_waiting.pop_front();
            if (m_waiting.empty()) {
                --m_threads;
                return;
            }
            job = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
    }

    std::mutex m_mutex;
    int m_threads = 0;
    std::deque<Job> m_waiting;
};

} // namespace

std::shared_ptr<const PlaceFonts> loadPlaceFonts(const QString& folder, std::stop_token stop,
                                                 game_fonts::LoadClock clock) {
    const auto stopped = [] {
        return PlaceFonts::standIn(u"reading the game's fonts was stopped"_s);
    };
    if (stop.stop_requested())
        return stopped();
    // Only a folder that is the game, by the rule the search and "Other
    // folder…" follow too.
    const game_folders::GameFolder game = game_folders::findGameFolder(folder);
    if (!game.isTheGame())
        return PlaceFonts::standIn(game.problem);
    auto installation = game_fonts::loadInstallation(game.q4base, game_fonts::placeFontNeeds(),
                                                     true, std::move(clock), stop);
    return stop.stop_requested() ? stopped()
                                 : PlaceFonts::fromInstallation(std::move(installation));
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
    auto work = [load = m_load, loader = m_loader] {
        std::shared_ptr<const PlaceFonts> fonts = loader(load->stop.get_token());
        const std::lock_guard guard(load->lock);
        if (!load->owner || load->stop.stop_requested())
            return;
        load->result = std::move(fonts);
        // A call Qt builds itself: nothing of ours crosses in it.
        QMetaObject::invokeMethod(load->owner, &GameFontSource::takeFonts, Qt::QueuedConnection);
    };
    LoadingThreads::instance().run({std::move(work), m_load->stop.get_token()});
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
