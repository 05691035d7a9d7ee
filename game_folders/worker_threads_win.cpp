// Windows: every worker is a QThread, and none is ever detached. Work that
// touches Qt's file or text classes leaves Qt data in the thread's own
// storage (a regular expression's stack, for one, from a folder's name
// filter), which Qt frees as its own threads end but frees wrongly, from
// another thread, for one it did not start: a plain thread that had done
// such work crashed the program under Wine as it ended. And with MinGW-w64's
// thread library a detached thread that ends while others start can hand a
// new thread a stale start. So the threads are kept, for the life of the
// process: a worker says it has finished as its very last act, and the next
// thread to start waits for it and deletes it. One still at work when the
// program ends is left to the end of the process.

#include "worker_threads.h"

#include <QThread>

#include <algorithm>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace hueloom::game_folders {

namespace {

class WorkerThreads {
public:
    void start(std::function<void()> work) {
        const std::lock_guard guard(m_mutex);
        finishFinished();
        auto* thread = QThread::create([this, work = std::move(work)]() mutable {
            work();
            work = nullptr; // what the work held goes before the thread is deleted
            finished(QThread::currentThread());
        });
        if (!thread)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        m_running.emplace_back(thread);
        thread->start();
    }

private:
    void finished(QThread* thread) {
        const std::lock_guard guard(m_mutex);
        m_finished.push_back(thread);
    }

    // Under the mutex. A finished thread only has left to return, so the
    // wait is short.
    void finishFinished() {
        for (QThread* done : m_finished) {
            const auto thread = std::find_if(
                m_running.begin(), m_running.end(),
                [done](const std::unique_ptr<QThread>& running) { return running.get() == done; });
            if (thread != m_running.end()) {
                (*thread)->wait();
                m_running.erase(thread);
            }
        }
        m_finished.clear();
    }

    std::mutex m_mutex;
    std::list<std::unique_ptr<QThread>> m_running;
    std::vector<QThread*> m_finished;
};

} // namespace

void startWorkerThread(std::function<void()> work) {
    // Never destroyed: threads still at work at the end are not waited for.
    static auto* const threads = new WorkerThreads;
    threads->start(std::move(work));
}

} // namespace hueloom::game_folders
