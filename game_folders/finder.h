#pragma once

// Looks for the game's folders at the places game_places.h names. Every look
// at the file system runs on a thread of its own, and the search waits for
// the answers only until a deadline: a home on a network that hangs or a
// library disk that went away is left out, never waited for. A look that
// answers late finds the search gone and only drops its answer.

#include "game_places.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace hueloom::game_folders {

struct Installation {
    QString folder; // the game folder, by its canonical path
    QString q4base;
    Store store;
    QString label; // "Quake 4 (Steam)"
};

// One question to the file system.
struct Look {
    enum class Kind : std::uint8_t {
        GameFolder,  // is path a folder holding q4base, and what is its canonical path?
        LibraryList, // what does the Steam library list at path hold?
    };
    Kind kind;
    QString path;
};

// The answer; all empty when the place is no game folder or the list cannot
// be read.
struct Answer {
    QString canonicalFolder; // GameFolder
    QByteArray text;         // LibraryList
};

// Answers looks; called on worker threads, several at once, and possibly
// still running after the search returned.
using Probe = std::function<Answer(const Look&)>;

// Asks the real file system. A library list is read only when it is a
// regular file (a FIFO would wait for a writer forever) and only its first
// megabyte.
Answer probeFileSystem(const Look& look);

// How long a search may take in all.
inline constexpr std::chrono::milliseconds kSearchDeadline{300};

// Every installation found, each game folder once however many places lead
// to it, in the order of the places: the native port, then Steam (each Steam
// folder's own library, then the libraries its list names), then Wine. A
// place that has not answered by the deadline is left out.
std::vector<Installation> findInstallations(const Environment& environment,
                                            const Probe& probe = probeFileSystem,
                                            std::chrono::milliseconds deadline = kSearchDeadline);

} // namespace hueloom::game_folders
