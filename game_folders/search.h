#pragma once

// The search for the game's installations, off the GUI thread from start to
// end: working out the places (the registry included), every look at the
// file system and the reading of Steam's library lists run on a few worker
// threads, and the finds come back by a signal. Nothing ever waits for a
// look: one that hangs keeps its thread, not the program.
//
// Installations are listed in the order of the places (search plan), each
// game folder once however many places lead to it. While a round of asking
// is under way, a find waits for the places before it so that the order and
// the names hold; once the round's deadline has passed, a late answer is
// added at the end. What was listed stays listed, in its place, for the run.

#include "finder.h"
#include "game_places.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <memory>

namespace hueloom::game_folders {

// How long a round of asking waits for the places before it ends.
inline constexpr std::chrono::milliseconds kSearchDeadline{300};
// The most worker threads alive at once, stuck ones included.
inline constexpr int kMostSearchThreads = 8;

// Time as the search sees it (search_p.h); the system's clock unless a test
// gives one of its own.
class SearchClock;

struct SearchSetup {
    Environment environment;
    Probe probe = probeFileSystem;
    SearchClock* clock = nullptr; // the system's when null; must outlive the search
    std::chrono::milliseconds deadline = kSearchDeadline;
};

struct SearchShared;

class InstallationSearch : public QObject {
    Q_OBJECT
public:
    explicit InstallationSearch(SearchSetup setup, QObject* parent = nullptr);
    // Returns at once: looks still under way finish on their own threads
    // and find nothing of this object.
    ~InstallationSearch() override;

    // Starts a round of asking: the first time every place, later only the
    // places that have no answer and no look under way (a look that failed,
    // a thread that could not be had). A look still under way is not asked
    // a second time beside itself: its answer counts whenever it comes.
    // Does nothing while a round is under way.
    void start();

    // Every installation found so far.
    const QList<Installation>& installations() const { return m_installations; }
    // Whether a round is under way.
    bool isSearching() const { return m_searching; }

signals:
    // The installations found so far, each time the list has grown.
    void installationsFound(const QList<hueloom::game_folders::Installation>& installations);
    // A round has ended: every place it asked has answered, or its deadline
    // has passed.
    void searchEnded();

private:
    friend struct SearchShared;
    friend int looksOutstanding(const InstallationSearch& search);
    // Queued from a worker thread as a call Qt builds itself, so that it
    // carries nothing of ours across threads: Qt hands over the whole event
    // under its own lock.
    void takeAnswersFromWorkers();
    void endRound();

    std::shared_ptr<SearchShared> m_shared;
    SearchClock* m_clock;
    std::chrono::milliseconds m_deadline;
    QList<Installation> m_installations;
    bool m_searching = false;
    int m_round = 0;
};

// Runs one round and returns what it found, for the command line, which has
// no window to keep answering: waits in an event loop of its own at most
// until the deadline.
QList<Installation> findInstallations(SearchSetup setup);

} // namespace hueloom::game_folders
