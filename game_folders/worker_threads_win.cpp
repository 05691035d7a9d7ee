// Windows: no thread is ever detached. With MinGW-w64's thread library a
// detached thread that ends while others start can hand a new thread a
// stale start, which then crashes in its entry or never runs at all (seen
// under Wine in a few runs in a hundred, in a program that only starts and
// detaches empty threads; joined threads never showed it). So the threads
// are kept, for the life of the process: a worker says it has finished as
// its very last act, and the next thread to start joins it. One still at
// work when the program ends is left to the end of the process.

#include "worker_threads.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace hueloom::game_folders {

namespace {

class WorkerThreads {
public:
    void start(std::function<void()> work) {
        const std::lock_guard guard(m_mutex);
        joinFinished();
        m_running.emplace_back([this, work = std::move(work)]() mutable {
            work();
            work = nullptr; // what the work held goes before the thread is joined
            finished();
        });
    }

private:
    void finished() {
        const std::lock_guard guard(m_mutex);
        m_finished.push_back(std::this_thread::get_id());
    }

    // Under the mutex. A finished thread only has left to return, so the
    // join is short.
    void joinFinished() {
        for (const std::thread::id id : m_finished) {
            const auto thread =
                std::find_if(m_running.begin(), m_running.end(),
                             [id](const std::thread& running) { return running.get_id() == id; });
            if (thread != m_running.end()) {
                thread->join();
                m_running.erase(thread);
            }
        }
        m_finished.clear();
    }

    std::mutex m_mutex;
    std::list<std::thread> m_running;
    std::vector<std::thread::id> m_finished;
};

} // namespace

void startWorkerThread(std::function<void()> work) {
    // Never destroyed: threads still at work at the end are not waited for.
    static auto* const threads = new WorkerThreads;
    threads->start(std::move(work));
}

} // namespace hueloom::game_folders
