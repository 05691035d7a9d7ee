#pragma once

// The game's files as the game sees them: the *.pk4 archives of q4base
// (plain ZIP files) searched by name, a later name in alphabetical order
// overriding an earlier one, and a loose file in q4base overriding every
// archive. An archive is opened and its directory read the first time a
// file is looked for in it, newest archive first, so looking for files
// opens only the archives newer than the newest copy of each; listing a
// folder opens every archive. A file is read only when it is asked for,
// with ordinary reads, so that a file that changes meanwhile is a problem
// and never a fault. Nothing is followed out of q4base: a link that leads
// elsewhere is refused.

#include "read_check.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;

namespace hueloom::game_fonts {

struct ZipEntryPosition;

// A file read, or why it could not be: one line naming the file.
struct FileRead {
    std::optional<QByteArray> data;
    QString origin; // "pak001.pk4" or "a loose file"
    QString problem;
    bool tooLarge = false; // it has more than the bytes it may have
    // The bytes read or inflated, whether or not the read succeeded.
    qint64 handled = 0;
};

// Opens a file for reading, or gives the reason it cannot: the seam every
// file of an installation is read through (tests give their own).
using FileOpener = std::function<std::unique_ptr<QIODevice>(const QString& path, QString* problem)>;
// The file system's own: a QFile, unbuffered.
std::unique_ptr<QIODevice> openForReading(const QString& path, QString* problem);

class GameFiles {
public:
    // A q4base folder, or the folder above it, found by the rule of
    // game_folders/game_folder.h; a q4base without archives is read for its
    // loose files. Lists the archives; one that cannot be read is left out
    // and named in problems() when it is reached. Every file is opened
    // through open (openForReading when empty), and every reader asks check
    // as it goes (ReadCheck).
    explicit GameFiles(const QString& folder, ReadCheck check = {}, FileOpener open = {});
    ~GameFiles();
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    // The q4base folder; empty when the folder given holds none.
    const QString& q4base() const { return m_q4base; }
    // Why there is nothing to read, or empty.
    const QString& failure() const { return m_failure; }
    // One line for each archive that could not be read, so far.
    const QStringList& problems() const { return m_problems; }
    // The archives in the order the game searches them, by file name.
    QStringList archives() const;

    bool exists(const QString& path);
    // The file at path (as "fonts/english/x.fontdat", any case), from where
    // the game takes it; a file that claims more than maxBytes is not read.
    // Only a loose file when looseOnly.
    FileRead read(const QString& path, qint64 maxBytes, bool looseOnly = false);
    // Every path (lower case) under the folder with the suffix, in any
    // archive or loose, each once.
    QStringList list(const QString& folder, const QString& suffix);

private:
    struct Archive;
    // A loose file: its path, or why it is not followed.
    struct Loose {
        QString path;
        QString refused;
    };
    void listArchives();
    Loose loosePath(const QString& path) const;
    void index(Archive& archive);
    std::pair<Archive*, const ZipEntryPosition*> find(const QString& path);

    QString m_q4base;
    QString m_inside; // q4base's canonical path, and a slash
    QString m_failure;
    QStringList m_problems;
    ReadCheck m_check;
    FileOpener m_open;
    std::vector<std::unique_ptr<Archive>> m_archives;
    // Entries every archive's directory may still add.
    qint64 m_entriesLeft;
};

} // namespace hueloom::game_fonts
