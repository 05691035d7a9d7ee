#include "game_files.h"

#include "budget.h"
#include "inside_path.h"
#include "zip_reader_p.h"

#include "game_folders/game_folder.h"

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

// A name as the index keeps an entry's: lower case (ASCII; the game's names
// are), forward slashes, no leading slash.
QByteArray normalisedKey(const QString& path) {
    QByteArray key = path.toLatin1();
    key.replace('\\', '/');
    qsizetype slashes = 0;
    while (slashes < key.size() && key[slashes] == '/')
        ++slashes;
    return key.sliced(slashes).toLower();
}

// Paths on the disk compare as the system compares them.
constexpr Qt::CaseSensitivity kPathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// Whether the path, its links followed, lies inside the folder (its
// canonical path and a slash).
bool followsInside(const QFileInfo& info, const QString& inside) {
    const QString canonical = info.canonicalFilePath();
    return !inside.isEmpty() && !canonical.isEmpty() && canonical.startsWith(inside, kPathCase);
}

// The game sorts the archives by name, ignoring case.
bool searchedBefore(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

} // namespace

// An archive, opened and its directory read the first time a file is looked
// for in it.
struct GameFiles::Archive {
    QString path;
    QString name;
    // By the entry's name as the index keeps it, a view into names.
    QHash<QByteArrayView, ZipEntryPosition> entries;
    bool indexed = false;
    ZipReader zip;
    Archive(const QString& path, const FileOpener& open, const ReadCheck* check)
        : path(path)
        , name(QFileInfo(path).fileName())
        , zip(path, open, check) {}

    // Indexes an entry by its name as the index keeps it; a folder's entry,
    // or one without a name, is not kept.
    void keep(QByteArrayView entry, const ZipEntryPosition& position) {
        while (!entry.isEmpty() && (entry.front() == '/' || entry.front() == '\\'))
            entry = entry.sliced(1);
        if (entry.isEmpty() || entry.back() == '/' || entry.back() == '\\')
            return;
        if (m_left < entry.size()) {
            constexpr qsizetype kBlock = 64 * 1024;
            m_left = std::max(kBlock, entry.size());
            m_names.push_back(std::make_unique<char[]>(std::size_t(m_left)));
            m_next = m_names.back().get();
        }
        char* key = m_next;
        for (qsizetype i = 0; i < entry.size(); ++i) {
            const char byte = entry[i];
            key[i] = byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a')
                     : byte == '\\'             ? '/'
                                                : byte;
        }
        m_next += entry.size();
        m_left -= entry.size();
        entries.insert(QByteArrayView(key, entry.size()), position);
    }

private:
    // The names, in blocks that never move while the index lives.
    std::vector<std::unique_ptr<char[]>> m_names;
    char* m_next = nullptr;
    qsizetype m_left = 0;
};

std::unique_ptr<QIODevice> openForReading(const QString& path, QString* problem) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *problem = file->errorString();
        return nullptr;
    }
    return file;
}

GameFiles::GameFiles(const QString& folder, ReadCheck check, FileOpener open)
    : m_check(std::move(check))
    , m_open(open ? std::move(open) : FileOpener(&openForReading))
    , m_entriesLeft(budget::kEntries) {
    const game_folders::GameFolder game = game_folders::findGameFolder(folder);
    m_q4base = game.q4base;
    if (m_q4base.isEmpty()) {
        m_failure = game.problem;
        return;
    }
    const QString canonical = QFileInfo(m_q4base).canonicalFilePath();
    if (!canonical.isEmpty())
        m_inside = canonical + u'/';
    listArchives();
}

GameFiles::~GameFiles() = default;

// The archives of q4base in the game's order, at most budget::kArchives of
// them: the newest, whose files the game takes first. Every entry of the
// folder is looked at once, the load's check asked as it goes.
void GameFiles::listArchives() {
    std::vector<QString> names; // in the game's order
    qint64 found = 0;
    qint64 handled = 0;
    ReadPace pace(&m_check);
    QDirIterator entries(m_q4base,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (pace.at(handled) && entries.hasNext()) {
        const QFileInfo info = entries.nextFileInfo();
        const QString name = info.fileName();
        // A directory entry's name and its few fixed bytes.
        handled += name.size() + 32;
        // Only a regular file (or a link to one): a FIFO or a device would
        // block the read or never end. One that cannot be read says so when
        // it is opened.
        if (!name.endsWith(u".pk4"_s, Qt::CaseInsensitive) || !info.isFile())
            continue;
        ++found;
        const auto at = std::upper_bound(names.begin(), names.end(), name, searchedBefore);
        if (names.size() == std::size_t(budget::kArchives) && at == names.begin())
            continue;
        names.insert(at, name);
        if (names.size() > std::size_t(budget::kArchives))
            names.erase(names.begin());
    }
    if (pace.stopped())
        m_problems.append(u"q4base: not every archive is listed: the load is over"_s);
    if (found > budget::kArchives)
        m_problems.append(
            u"q4base: %1 archives, more than the %2 a load reads; the %3 first in the game's "
            "order are left out"_s.arg(found)
                .arg(budget::kArchives)
                .arg(found - budget::kArchives));
    // Opened, and looked at more closely, when a file is first looked for
    // in it.
    for (const QString& name : names)
        m_archives.push_back(
            std::make_unique<Archive>(QDir(m_q4base).filePath(name), m_open, &m_check));
}

// Opens an archive and reads its directory into its index, walking it with
// minizip, within the entries every directory together may have.
void GameFiles::index(Archive& archive) {
    if (archive.indexed)
        return;
    archive.indexed = true;
    if (m_entriesLeft <= 0)
        return; // said once, for the archive that reached the cap
    const QFileInfo info(archive.path);
    // A FIFO or a device named .pk4 would block the read.
    if (!info.isFile()) {
        m_problems.append(u"%1: not a regular file, left out"_s.arg(archive.name));
        return;
    }
    if (!followsInside(info, m_inside)) {
        m_problems.append(u"%1: a link to a file outside q4base, left out"_s.arg(archive.name));
        return;
    }
    QString why;
    if (!archive.zip.open(&why)) {
        m_problems.append(u"%1: not a ZIP archive, or cut short or damaged (%2), left out"_s.arg(
            archive.name, why));
        return;
    }
    // What the end record claims, no more than the file can hold.
    archive.entries.reserve(qsizetype(
        std::min({archive.zip.entryCount(), archive.zip.mostEntries(), quint64(m_entriesLeft)})));
    const ZipReader::Walked walked = archive.zip.walk(
        [&archive](QByteArrayView name, const ZipEntryPosition& position) {
            if (name.size() < kLongestZipName)
                archive.keep(name, position);
        },
        m_entriesLeft);
    m_entriesLeft -= walked.entries;
    // What was read before the walk ended stands; each entry is checked
    // again when it is read.
    switch (walked.end) {
    case ZipReader::WalkEnd::Whole:
        break;
    case ZipReader::WalkEnd::Capped:
        m_problems.append(
            u"%1: the archives hold more than the %2 entries a load reads; this "
            "one's after its first %3 and every older archive are left out"_s.arg(archive.name)
                .arg(budget::kEntries)
                .arg(walked.entries));
        break;
    case ZipReader::WalkEnd::Stopped:
        m_problems.append(u"%1: its directory is read only as far as %2 entries: the load is "
                          "over"_s.arg(archive.name)
                              .arg(walked.entries));
        break;
    case ZipReader::WalkEnd::Damaged:
        m_problems.append(u"%1: its directory is damaged after %2 entries (error %3); the rest "
                          "is left out"_s.arg(archive.name)
                              .arg(walked.entries)
                              .arg(walked.status));
        break;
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

GameFiles::Loose GameFiles::loosePath(const QString& path) const {
    if (m_q4base.isEmpty())
        return {};
    // Never a file elsewhere on the machine or the network.
    const std::optional<QString> inside = pathInsideInstallation(path);
    if (!inside)
        return {};
    // As written, then in lower case: the game's own files are lower case.
    for (const QString& candidate : {*inside, inside->toLower()}) {
        const QFileInfo info(QDir(m_q4base).filePath(candidate));
        if (!info.exists())
            continue;
        // Nor by a link: the file itself lies inside q4base.
        if (!followsInside(info, m_inside))
            return {{},
                    u"%1 (a loose file): a link to somewhere outside q4base, not read"_s.arg(path)};
        return {info.canonicalFilePath(), {}};
    }
    return {};
}

bool GameFiles::exists(const QString& path) {
    const Loose loose = loosePath(path);
    return !loose.path.isEmpty() || !loose.refused.isEmpty() || find(path).first;
}

FileRead GameFiles::read(const QString& path, qint64 maxBytes, bool looseOnly) {
    FileRead result;
    const Loose loose = loosePath(path);
    if (!loose.refused.isEmpty()) {
        result.origin = u"a loose file"_s;
        result.problem = loose.refused;
        return result;
    }
    if (!loose.path.isEmpty()) {
        result.origin = u"a loose file"_s;
        // A FIFO or a device would block the read or never end.
        if (!isRegularFile(loose.path)) {
            result.problem = u"%1 (a loose file): not a regular file"_s.arg(path);
            return result;
        }
        QString why;
        const std::unique_ptr<QIODevice> file = m_open(loose.path, &why);
        if (!file) {
            result.problem = u"%1 (a loose file): %2"_s.arg(path, why);
            return result;
        }
        if (file->size() > maxBytes) {
            result.tooLarge = true;
            result.problem =
                u"%1 (a loose file): %2 bytes, more than the %3 it may have"_s.arg(path)
                    .arg(file->size())
                    .arg(maxBytes);
            return result;
        }
        // Read a piece at a time up to one byte past the cap, in case it
        // grew since its size was taken.
        QByteArray data(qsizetype(file->size()), Qt::Uninitialized);
        ReadPace pace(&m_check);
        qint64 done = 0;
        while (done <= maxBytes && pace.at(done)) {
            if (done == data.size())
                data.resize(std::min<qsizetype>(data.size() + kReadUnit, maxBytes + 1));
            const qint64 got =
                file->read(data.data() + done, std::min<qint64>(data.size() - done, kReadUnit));
            if (got < 0) {
                result.handled = done;
                result.problem = u"%1 (a loose file): %2"_s.arg(path, file->errorString());
                return result;
            }
            done += got;
            if (got == 0 || done == maxBytes + 1)
                break;
        }
        result.handled = done;
        if (pace.stopped()) {
            result.problem =
                u"%1 (a loose file): not read to its end: the load is over"_s.arg(path);
            return result;
        }
        if (done > maxBytes) {
            result.tooLarge = true;
            result.problem =
                u"%1 (a loose file): more than the %2 bytes it may have"_s.arg(path).arg(maxBytes);
            return result;
        }
        data.truncate(done);
        result.data = std::move(data);
        return result;
    }
    if (looseOnly) {
        result.problem = u"%1: not a loose file"_s.arg(path);
        return result;
    }
    const auto [found, entry] = find(path);
    if (!found) {
        result.problem = u"%1: in no archive and not a loose file"_s.arg(path);
        return result;
    }
    result.origin = found->name;
    ZipEntryRead entryRead = found->zip.read(*entry, maxBytes);
    result.handled = entryRead.inflated;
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
    QSet<QByteArrayView> seen; // views into the archives' indexes
    ReadPace pace(&m_check);
    qint64 handled = 0;
    for (const auto& archive : m_archives) {
        index(*archive);
        for (auto it = archive->entries.cbegin(); it != archive->entries.cend(); ++it) {
            if (!pace.at(handled))
                return paths;
            handled += it.key().size();
            if (it.key().startsWith(keyPrefix) && it.key().endsWith(keyEnding) &&
                !seen.contains(it.key())) {
                seen.insert(it.key());
                paths.append(QString::fromLatin1(it.key()));
            }
        }
    }
    const QString looseFolder = QDir(m_q4base).filePath(folder);
    if (!m_q4base.isEmpty() && QFileInfo(looseFolder).isDir()) {
        QSet<QString> listed(paths.cbegin(), paths.cend());
        QDirIterator files(looseFolder, QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (pace.at(handled) && files.hasNext() && ++count < 10'000) {
            const QString path = normalised(QDir(m_q4base).relativeFilePath(files.next()));
            handled += path.size() + 32;
            if (path.endsWith(ending) && !listed.contains(path)) {
                listed.insert(path);
                paths.append(path);
            }
        }
    }
    paths.sort();
    return paths;
}

} // namespace hueloom::game_fonts
