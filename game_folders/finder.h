#pragma once

// What the search for the game's folders (search.h) asks of the file system
// and what it finds. Every look runs on a worker thread and may never end: a
// home on a network that hangs, a library disk that went away.

#include "game_places.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>

namespace hueloom::game_folders {

struct Installation {
    QString folder; // the game folder, by its canonical path
    QString q4base;
    Store store;
    QString label; // "Quake 4 (Steam)"
    // Whether q4base holds the game's archives; a ~/.quake4 of the native
    // port's settings alone does not, and has no fonts to draw with.
    bool archives = true;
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
    bool noArchives = false; // GameFolder: its q4base holds no .pk4
    QString q4base = {};     // GameFolder: as spelt on the disk; q4base when not given
};

// Answers looks; called on worker threads, several at once, and possibly
// still running after the search has gone. An exception counts as no answer.
using Probe = std::function<Answer(const Look&)>;

// Asks the real file system: a game folder by the rule of game_folder.h.
// A library list is read only when it is a regular file (a FIFO would wait
// for a writer forever) and only its first megabyte.
Answer probeFileSystem(const Look& look);

} // namespace hueloom::game_folders

Q_DECLARE_METATYPE(hueloom::game_folders::Installation)
