#include "finder.h"

#include "library_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace hueloom::game_folders {

namespace {

constexpr qint64 kLargestLibraryList = 1024 * 1024;
// A list naming more libraries than this is not Steam's.
constexpr int kMostLibrariesPerList = 64;

// What the worker threads share with the search. Held by shared_ptr on both
// sides, so a thread that answers after the search returned still writes
// into live memory.
struct Answers {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::optional<Answer>> answers;
};

class Search {
public:
    explicit Search(Probe probe)
        : m_probe(std::move(probe))
        , m_shared(std::make_shared<Answers>()) {}

    // Starts a look on a thread of its own; returns its number.
    int ask(Look look) {
        std::unique_lock lock(m_shared->mutex);
        const int number = int(m_shared->answers.size());
        m_shared->answers.emplace_back();
        lock.unlock();
        try {
            std::thread([shared = m_shared, probe = m_probe, look = std::move(look), number] {
                Answer answer;
                try {
                    answer = probe(look);
                } catch (...) {
                    // A place that cannot be looked at is not there.
                }
                const std::lock_guard guard(shared->mutex);
                shared->answers[std::size_t(number)] = std::move(answer);
                shared->arrived.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the place counts as not there.
            const std::lock_guard guard(m_shared->mutex);
            m_shared->answers[std::size_t(number)] = Answer{};
        }
        return number;
    }

    // Hands each answer to arrived as it comes, until every look (those
    // arrived asks for too) has answered or the deadline has passed.
    void waitUntil(std::chrono::steady_clock::time_point deadline,
                   const std::function<void(int, const Answer&)>& arrived) {
        std::vector<bool> handed;
        std::unique_lock lock(m_shared->mutex);
        while (true) {
            std::vector<std::pair<int, Answer>> fresh;
            const std::vector<std::optional<Answer>>& answers = m_shared->answers;
            handed.resize(answers.size(), false);
            for (std::size_t i = 0; i < answers.size(); ++i) {
                if (answers[i] && !handed[i]) {
                    handed[i] = true;
                    fresh.emplace_back(int(i), *answers[i]);
                }
            }
            if (!fresh.empty()) {
                lock.unlock();
                for (const auto& [number, answer] : fresh)
                    arrived(number, answer);
                lock.lock();
                continue;
            }
            if (std::find(handed.begin(), handed.end(), false) == handed.end())
                return;
            if (m_shared->arrived.wait_until(lock, deadline) == std::cv_status::timeout)
                return;
        }
    }

    // The answers so far; nothing for the looks that have not answered.
    std::vector<std::optional<Answer>> answers() const {
        const std::lock_guard guard(m_shared->mutex);
        return m_shared->answers;
    }

private:
    Probe m_probe;
    std::shared_ptr<Answers> m_shared;
};

} // namespace

Answer probeFileSystem(const Look& look) {
    switch (look.kind) {
    case Look::Kind::GameFolder:
        if (!QFileInfo(q4baseOf(look.path)).isDir())
            return {};
        return {QFileInfo(look.path).canonicalFilePath(), {}};
    case Look::Kind::LibraryList: {
        if (!QFileInfo(look.path).isFile())
            return {};
        QFile list(look.path);
        if (!list.open(QIODevice::ReadOnly))
            return {};
        return {{}, list.read(kLargestLibraryList)};
    }
    }
    return {};
}

std::vector<Installation> findInstallations(const Environment& environment, const Probe& probe,
                                            std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    Search search(probe);
    QSet<QString> asked;
    const auto askGameFolder = [&](const Place& place) {
        asked.insert(place.folder);
        return search.ask({Look::Kind::GameFolder, place.folder});
    };

    // Every place at once; the libraries a list names once it has answered.
    struct SteamFolder {
        int ownLibrary;
        int list;
        std::vector<int> libraries;
    };
    const int native = askGameFolder(nativePlace(environment));
    std::vector<SteamFolder> steam;
    for (const QString& folder : steamFolders(environment))
        steam.push_back({askGameFolder(steamPlace(folder)),
                         search.ask({Look::Kind::LibraryList, libraryListOf(folder)}),
                         {}});
    std::vector<int> wine;
    for (const Place& place : winePlaces(environment))
        wine.push_back(askGameFolder(place));

    search.waitUntil(until, [&](int number, const Answer& answer) {
        for (SteamFolder& folder : steam) {
            if (folder.list != number)
                continue;
            std::vector<QString> libraries = libraryFolders(answer.text);
            if (libraries.size() > std::size_t(kMostLibrariesPerList))
                libraries.resize(std::size_t(kMostLibrariesPerList));
            for (const QString& library : libraries) {
                // A relative path would be looked for in the working folder.
                if (!QDir::isAbsolutePath(library))
                    continue;
                const Place place = steamPlace(library);
                if (!asked.contains(place.folder))
                    folder.libraries.push_back(askGameFolder(place));
            }
        }
    });

    std::vector<std::pair<int, Store>> order{{native, Store::Native}};
    for (const SteamFolder& folder : steam) {
        order.emplace_back(folder.ownLibrary, Store::Steam);
        for (const int library : folder.libraries)
            order.emplace_back(library, Store::Steam);
    }
    for (const int place : wine)
        order.emplace_back(place, Store::Wine);

    const std::vector<std::optional<Answer>> answers = search.answers();
    std::vector<Installation> found;
    QSet<QString> seen;
    std::array<int, 3> ofKind{};
    for (const auto& [number, store] : order) {
        const std::optional<Answer>& answer = answers[std::size_t(number)];
        if (!answer || answer->canonicalFolder.isEmpty() || seen.contains(answer->canonicalFolder))
            continue;
        seen.insert(answer->canonicalFolder);
        const int nth = ++ofKind[std::size_t(store)];
        found.push_back({answer->canonicalFolder, q4baseOf(answer->canonicalFolder), store,
                         installationLabel(store, nth)});
    }
    return found;
}

} // namespace hueloom::game_folders
