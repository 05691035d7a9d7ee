#include "search.h"
#include "search_p.h"

#include "library_folders.h"
#include "worker_threads.h"

#include <QDir>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>

namespace hueloom::game_folders {

namespace {

// A list naming more libraries than this is not Steam's.
constexpr int kMostLibrariesPerList = 64;
// The job that works out the places.
constexpr int kPlanJob = -1;

// Where a place's finds go in the list: (section, index, part, library).
using OrderKey = std::array<int, 4>;

struct PlaceState {
    enum class State : std::uint8_t { Waiting, Running, Answered, Failed };
    Look look;
    Store store;
    OrderKey order;
    State state = State::Waiting;
    QString canonicalFolder = {}; // of a game folder that answered
    bool noArchives = false;
    QString q4base = {}; // its q4base, when the answer spells it
};

class SystemClock : public SearchClock {
public:
    void callAfter(std::chrono::milliseconds wait, QObject* context,
                   std::function<void()> due) override {
        QTimer::singleShot(wait, context, std::move(due));
    }
};

} // namespace

// What the worker threads share with the search. Held by shared_ptr on both
// sides, so that a thread whose look ends after the search has gone still
// writes into live memory; all of it under the mutex.
struct SearchShared {
    std::mutex mutex;
    Environment environment;
    Probe probe;
    std::deque<int> queue; // place numbers, or kPlanJob
    std::vector<PlaceState> places;
    QSet<QString> asked; // game folders already among the places
    enum class Plan : std::uint8_t { Waiting, Running, Done, Failed } plan = Plan::Waiting;
    int threads = 0;
    int busy = 0;
    // The search, told of new answers by a queued call; null once it has
    // gone. The pointer is only used under the mutex, which the search's
    // destructor takes before it clears it.
    InstallationSearch* receiver = nullptr;
    bool told = false;
    bool closed = false;

    // Whether any job is waiting or running.
    bool outstanding() const { return !queue.empty() || busy > 0; }

    void addPlace(Look look, Store store, OrderKey order) {
        if (look.kind == Look::Kind::GameFolder) {
            if (asked.contains(look.path))
                return;
            asked.insert(look.path);
        }
        places.push_back({std::move(look), store, order});
        queue.push_back(int(places.size()) - 1);
    }

    void addPlan(const SearchPlan& plan) {
        for (int i = 0; i < int(plan.first.size()); ++i)
            addPlace({Look::Kind::GameFolder, plan.first[std::size_t(i)].folder},
                     plan.first[std::size_t(i)].store, {0, i, 0, 0});
        for (int i = 0; i < int(plan.steamFolders.size()); ++i) {
            const QString& folder = plan.steamFolders[std::size_t(i)];
            addPlace({Look::Kind::GameFolder, steamPlace(folder).folder}, Store::Steam,
                     {1, i, 0, 0});
            addPlace({Look::Kind::LibraryList, libraryListOf(folder)}, Store::Steam, {1, i, 1, -1});
        }
        for (int i = 0; i < int(plan.after.size()); ++i)
            addPlace({Look::Kind::GameFolder, plan.after[std::size_t(i)].folder},
                     plan.after[std::size_t(i)].store, {2, i, 0, 0});
    }

    // Takes the list's order by value: adding places moves the places.
    void addLibraries(OrderKey list, const std::vector<QString>& libraries) {
        for (int j = 0; j < int(libraries.size()); ++j) {
            // A relative path would be looked for in the working folder.
            if (QDir::isAbsolutePath(libraries[std::size_t(j)]))
                addPlace({Look::Kind::GameFolder, steamPlace(libraries[std::size_t(j)]).folder},
                         Store::Steam, {list[0], list[1], 1, j});
        }
    }

    // Tells the search once until it has taken the news.
    void tell() {
        if (!receiver || told)
            return;
        told = true;
        QMetaObject::invokeMethod(receiver, &InstallationSearch::takeAnswersFromWorkers,
                                  Qt::QueuedConnection);
    }

    // Starts threads for the waiting jobs, up to the bound.
    static void startThreads(const std::shared_ptr<SearchShared>& shared) {
        while (!shared->closed &&
               shared->threads<kMostSearchThreads&& int(shared->queue.size())> shared->threads -
                   shared->busy) {
            ++shared->threads;
            try {
                startWorkerThread([shared] { work(shared); });
            } catch (const std::system_error&) {
                // No thread to be had now: the jobs wait for the next round.
                --shared->threads;
                return;
            }
        }
    }

    static void work(const std::shared_ptr<SearchShared>& shared) {
        std::unique_lock lock(shared->mutex);
        while (!shared->closed && !shared->queue.empty()) {
            const int job = shared->queue.front();
            shared->queue.pop_front();
            ++shared->busy;
            if (job == kPlanJob) {
                shared->plan = Plan::Running;
                const Environment environment = shared->environment;
                lock.unlock();
                std::optional<SearchPlan> plan;
                try {
                    plan = searchPlan(environment);
                } catch (...) {
                }
                lock.lock();
                shared->plan = plan ? Plan::Done : Plan::Failed;
                if (plan)
                    shared->addPlan(*plan);
            } else {
                PlaceState& place = shared->places[std::size_t(job)];
                place.state = PlaceState::State::Running;
                const Look look = place.look;
                const Probe probe = shared->probe;
                lock.unlock();
                std::optional<Answer> answer;
                try {
                    answer = probe(look);
                } catch (...) {
                }
                std::vector<QString> libraries;
                if (answer && look.kind == Look::Kind::LibraryList) {
                    libraries = libraryFolders(answer->text);
                    if (libraries.size() > std::size_t(kMostLibrariesPerList))
                        libraries.resize(std::size_t(kMostLibrariesPerList));
                }
                lock.lock();
                PlaceState& answered = shared->places[std::size_t(job)];
                answered.state = answer ? PlaceState::State::Answered : PlaceState::State::Failed;
                if (answer) {
                    answered.canonicalFolder = answer->canonicalFolder;
                    answered.noArchives = answer->noArchives;
                    answered.q4base = answer->q4base;
                }
                shared->addLibraries(answered.order, libraries);
            }
            --shared->busy;
            startThreads(shared);
            shared->tell();
        }
        --shared->threads;
    }
};

SearchClock& systemClock() {
    static SystemClock clock;
    return clock;
}

InstallationSearch::InstallationSearch(SearchSetup setup, QObject* parent)
    : QObject(parent)
    , m_shared(std::make_shared<SearchShared>())
    , m_clock(setup.clock ? setup.clock : &systemClock())
    , m_deadline(setup.deadline) {
    m_shared->environment = std::move(setup.environment);
    m_shared->probe = std::move(setup.probe);
    m_shared->receiver = this;
}

InstallationSearch::~InstallationSearch() {
    const std::lock_guard guard(m_shared->mutex);
    m_shared->receiver = nullptr;
    m_shared->closed = true;
    m_shared->queue.clear();
}

void InstallationSearch::start() {
    if (m_searching)
        return;
    {
        const std::lock_guard guard(m_shared->mutex);
        SearchShared& shared = *m_shared;
        if (shared.plan == SearchShared::Plan::Waiting ||
            shared.plan == SearchShared::Plan::Failed) {
            if (std::find(shared.queue.begin(), shared.queue.end(), kPlanJob) == shared.queue.end())
                shared.queue.push_back(kPlanJob);
        }
        for (int i = 0; i < int(shared.places.size()); ++i) {
            PlaceState& place = shared.places[std::size_t(i)];
            if (place.state == PlaceState::State::Failed) {
                place.state = PlaceState::State::Waiting;
                shared.queue.push_back(i);
            }
        }
        if (!shared.outstanding())
            return;
        SearchShared::startThreads(m_shared);
    }
    m_searching = true;
    const int round = ++m_round;
    m_clock->callAfter(m_deadline, this, [this, round] {
        if (round == m_round && m_searching)
            endRound();
    });
}

void InstallationSearch::takeAnswersFromWorkers() {
    struct Seen {
        OrderKey order;
        Look::Kind kind;
        Store store;
        PlaceState::State state;
        QString canonicalFolder;
        bool noArchives;
        QString q4base;
    };
    std::vector<Seen> places;
    bool outstanding = false;
    {
        const std::lock_guard guard(m_shared->mutex);
        m_shared->told = false;
        for (const PlaceState& place : m_shared->places)
            places.push_back({place.order, place.look.kind, place.store, place.state,
                              place.canonicalFolder, place.noArchives, place.q4base});
        outstanding = m_shared->outstanding() || m_shared->plan == SearchShared::Plan::Running;
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Seen& a, const Seen& b) { return a.order < b.order; });

    QSet<QString> listed;
    std::array<int, 3> ofKind{};
    for (const Installation& installation : std::as_const(m_installations)) {
        listed.insert(installation.folder);
        ++ofKind[std::size_t(installation.store)];
    }
    const qsizetype before = m_installations.size();
    for (const Seen& place : places) {
        const bool settled =
            place.state == PlaceState::State::Answered || place.state == PlaceState::State::Failed;
        // While the round lasts, a find waits for every place before it.
        if (!settled && m_searching)
            break;
        if (place.kind != Look::Kind::GameFolder || place.canonicalFolder.isEmpty() ||
            listed.contains(place.canonicalFolder))
            continue;
        listed.insert(place.canonicalFolder);
        const int nth = ++ofKind[std::size_t(place.store)];
        m_installations.append(
            {place.canonicalFolder,
             place.q4base.isEmpty() ? q4baseOf(place.canonicalFolder) : place.q4base, place.store,
             installationLabel(place.store, nth), !place.noArchives});
    }
    if (m_installations.size() != before)
        emit installationsFound(m_installations);
    if (m_searching && !outstanding)
        endRound();
}

void InstallationSearch::endRound() {
    m_searching = false;
    ++m_round;
    // What the round held back for places before it goes out now.
    takeAnswersFromWorkers();
    emit searchEnded();
}

int looksOutstanding(const InstallationSearch& search) {
    const std::lock_guard guard(search.m_shared->mutex);
    return int(search.m_shared->queue.size()) + search.m_shared->busy;
}

QList<Installation> findInstallations(SearchSetup setup) {
    InstallationSearch search(std::move(setup));
    QEventLoop loop;
    QObject::connect(&search, &InstallationSearch::searchEnded, &loop, &QEventLoop::quit);
    search.start();
    if (search.isSearching())
        loop.exec();
    return search.installations();
}

} // namespace hueloom::game_folders
