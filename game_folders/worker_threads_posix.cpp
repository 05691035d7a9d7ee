// POSIX threads: a detached thread cleans up after itself.

#include "worker_threads.h"

#include <thread>

namespace hueloom::game_folders {

void startWorkerThread(std::function<void()> work) {
    std::thread(std::move(work)).detach();
}

} // namespace hueloom::game_folders
