#pragma once

// A clock for the game-folder search whose deadlines pass only when the
// test says so: tests never wait on real time.

#include "game_folders/search_p.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

class ManualClock : public hueloom::game_folders::SearchClock {
public:
    void callAfter(std::chrono::milliseconds, QObject* context,
                   std::function<void()> due) override {
        m_due.emplace_back(QPointer<QObject>(context), std::move(due));
    }
    void passDeadlines() {
        auto due = std::move(m_due);
        m_due.clear();
        for (auto& [context, call] : due) {
            if (context)
                call();
        }
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_due;
};
