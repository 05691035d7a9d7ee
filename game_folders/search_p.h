#pragma once

// For tests: the search's clock, and how many looks a search still has
// waiting or under way.

#include <QObject>

#include <chrono>
#include <functional>

namespace hueloom::game_folders {

class InstallationSearch;

// Time as the search sees it; tests give one that moves only when told.
class SearchClock {
public:
    virtual ~SearchClock() = default;
    // Calls due once on context's thread when wait has passed, unless
    // context is gone by then.
    virtual void callAfter(std::chrono::milliseconds wait, QObject* context,
                           std::function<void()> due) = 0;
};

// The system's clock, by Qt's timers.
SearchClock& systemClock();

int looksOutstanding(const InstallationSearch& search);

} // namespace hueloom::game_folders
