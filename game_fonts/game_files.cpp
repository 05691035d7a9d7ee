#include "game_files.h"

#include "inside_path.h"
#include "zip_reader_p.h"

#include "game_folders/game_folder.h"

#include <minizip/unzip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;

// A directory of more entries than this is not the game's.
constexpr int kMaxEntriesPerArchive = 1'000'000;

// Only a regular file (or a link to one): a FIFO or a device would block
// the read or never end.
bool isRegularFile(const QString& path) {
    return QFileInfo(path).isFile();
}

QString normalised(QString path) {
    path.replace(u'\\', u'/');
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return path.toLower();
}

// An entry's name as the index keeps it: lower case (ASCII; the game's names
// are), forward slashes, no leading slash.
QByteArray normalisedKey(const char* name, int length) {
    while (length > 0 && (*name == '/' || *name == '\\')) {
        ++name;
        --length;
    }
    QByteArray key(name, length);
    for (char& byte : key) {
        if (byte >= 'A' && byte <= 'Z')
            byte = char(byte - 'A' + 'a');
        else if (byte == '\\')
            byte = '/';
    }
    return key;
}

QByteArray normalisedKey(const QString& path) {
    const QByteArray bytes = path.toLatin1();
    return normalisedKey(bytes.constData(), int(bytes.size()));
}

} // namespace

// An archive, opened and its directory read the first time a file is looked
// for in it.
struct GameFiles::Archive {
    QString name;
    QHash<QByteArray, ZipEntryPosition> entries;
    bool indexed = false;
    ZipReader zip;
    explicit Archive(const QString& path)
        : name(QFileInfo(path).fileName())
        , zip(path) {}
};

GameFiles::GameFiles(const QString& folder) {
    const game_folders::GameFolder game = game_folders::findGameFolder(folder);
    m_q4base = game.q4base;
    if (m_q4base.isEmpty()) {
        m_failure = game.problem;
        return;
    }
    QStringList names =
        QDir(m_q4base).entryList({u"*.pk4"_s}, QDir::Files | QDir::Readable | QDir::Hidden);
    // The game sorts the archives by name, ignoring case.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    for (const QString& name : names) {
        const QString path = QDir(m_q4base).filePath(name);
        // A FIFO or a device named .pk4 would block the read.
        if (!isRegularFile(path)) {
            m_problems.append(u"%1: not a regular file, left out"_s.arg(name));
            continue;
        }
        // Opened when a file is first looked for in it.
        m_archives.push_back(std::make_unique<Archive>(path));
    }
}

GameFiles::~GameFiles() = default;

// Opens an archive and reads its directory into its index, walking it with
// minizip.
void GameFiles::index(Archive& archive) {
    if (archive.indexed)
        return;
    archive.indexed = true;
    QString why;
    if (!archive.zip.open(&why)) {
        m_problems.append(u"%1: not a ZIP archive, or cut short or damaged (%2), left out"_s.arg(
            archive.name, why));
        return;
    }
    archive.entries.reserve(
        qsizetype(std::min<quint64>(archive.zip.entryCount(), kMaxEntriesPerArchive)));
    int count = 0;
    const int status = archive.zip.walk(
        [&archive](QByteArrayView name, const ZipEntryPosition& position) {
            if (name.size() >= kLongestZipName)
                return;
            QByteArray path = normalisedKey(name.data(), int(name.size()));
            if (path.isEmpty() || path.endsWith('/'))
                return;
            archive.entries.insert(std::move(path), position);
        },
        kMaxEntriesPerArchive, &count);
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        // What was read before the damage stands; each entry is checked
        // again when it is read.
        m_problems.append(u"%1: its directory is damaged after %2 entries (error %3); the rest "
                          "is left out"_s.arg(archive.name)
                              .arg(count - 1)
                              .arg(status));
    }
}

// The archive whose copy of the file the game takes: the last that has it.
// Directories are read newest first, and only as far as the file is found.
std::pair<GameFiles::Archive*, const ZipEntryPosition*> GameFiles::find(const QString& path) {
    const QByteArray key = normalisedKey(path);
    for (auto archive = m_archives.rbegin(); archive != m_archives.rend(); ++archive) {
        index(**archive);
        const auto found = (*archive)->entries.constFind(key);
        if (found != (*archive)->entries.constEnd())
            return {archive->get(), &*found};
    }
    return {nullptr, nullptr};
}

QStringList GameFiles::archives() const {
    QStringList names;
    for (const auto& archive : m_archives)
        names.append(archive->name);
    return names;
}

QString GameFiles::loosePath(const QString& path) const {
    if (m_q4base.isEmpty())
        return {};
    // Never a file elsewhere on the machine or the network.
    const std::optional<QString> inside = pathInsideInstallation(path);
    if (!inside)
        return {};
    // As written, then in lower case: the game's own files are lower case.
    for (const QString& candidate : {*inside, inside->toLower()}) {
        const QString full = QDir(m_q4base).filePath(candidate);
        if (QFileInfo(full).isFile())
            return full;
    }
    return {};
}

bool GameFiles::exists(const QString& path) {
    return !loosePath(path).isEmpty() || find(path).first;
}

FileRead GameFiles::read(const QString& path, qint64 maxBytes) {
    FileRead result;
    const QString loose = loosePath(path);
    if (!loose.isEmpty()) {
        result.origin = u"a loose file"_s;
        QFile file(loose);
        if (!isRegularFile(loose)) {
            result.problem = u"%1 (a loose file): not a regular file"_s.arg(path);
            return result;
        }
        if (file.size() > maxBytes) {
            result.tooLarge = true;
            result.problem =
                u"%1 (a loose file): %2 bytes, more than the %3 it may have"_s.arg(path)
                    .arg(file.size())
                    .arg(maxBytes);
            return result;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            result.problem = u"%1 (a loose file): %2"_s.arg(path, file.errorString());
            return result;
        }
        QByteArray data = file.read(maxBytes + 1);
        if (data.size() > maxBytes) {
            result.tooLarge = true;
            result.problem =
                u"%1 (a loose file): more than the %2 bytes it may have"_s.arg(path).arg(maxBytes);
            return result;
        }
        result.data = std::move(data);
        return result;
    }
    const auto [found, entry] = find(path);
    if (!found) {
        result.problem = u"%1: in no archive and not a loose file"_s.arg(path);
        return result;
    }
    result.origin = found->name;
    ZipEntryRead entryRead = found->zip.read(*entry, maxBytes);
    if (!entryRead.data) {
        result.tooLarge = entryRead.tooLarge;
        result.problem = u"%1 (in %2): %3"_s.arg(path, found->name, entryRead.problem);
        return result;
    }
    result.data = std::move(entryRead.data);
    return result;
}

QStringList GameFiles::list(const QString& folder, const QString& suffix) {
    const QString prefix = normalised(folder).append(u'/');
    const QString ending = suffix.toLower();
    QStringList paths;
    const QByteArray keyPrefix = prefix.toLatin1();
    const QByteArray keyEnding = ending.toLatin1();
    QSet<QByteArray> seen;
    for (const auto& archive : m_archives) {
        index(*archive);
        for (auto it = archive->entries.cbegin(); it != archive->entries.cend(); ++it) {
            if (it.key().startsWith(keyPrefix) && it.key().endsWith(keyEnding) &&
                !seen.contains(it.key())) {
                seen.insert(it.key());
                paths.append(QString::fromLatin1(it.key()));
            }
        }
    }
    const QString looseFolder = QDir(m_q4base).filePath(folder);
    if (!m_q4base.isEmpty() && QFileInfo(looseFolder).isDir()) {
        QDirIterator files(looseFolder, QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (files.hasNext() && ++count < 10'000) {
            const QString path = normalised(QDir(m_q4base).relativeFilePath(files.next()));
            if (path.endsWith(ending) && !paths.contains(path))
                paths.append(path);
        }
    }
    paths.sort();
    return paths;
}

} // namespace hueloom::game_fonts
