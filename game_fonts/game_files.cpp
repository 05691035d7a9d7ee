#include "game_files.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

bool holdsArchives(const QString& folder) {
    return !QDir(folder).entryList({u"*.pk4"_s}, QDir::Files | QDir::Readable).isEmpty();
}

} // namespace

QString findQ4base(const QString& folder) {
    if (folder.isEmpty())
        return {};
    const QFileInfo info(folder);
    if (!info.isDir())
        return {};
    if (info.fileName().compare(u"q4base"_s, Qt::CaseInsensitive) == 0 || holdsArchives(folder))
        return info.absoluteFilePath();
    const QDir dir(folder);
    for (const QString& child : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (child.compare(u"q4base"_s, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(child);
    }
    return {};
}

struct GameFiles::Archive {
    QString name;
    QuaZip zip;
    explicit Archive(const QString& path)
        : name(QFileInfo(path).fileName())
        , zip(path) {}
};

GameFiles::GameFiles(const QString& folder) {
    m_q4base = findQ4base(folder);
    if (m_q4base.isEmpty()) {
        m_failure = QFileInfo(folder).isDir()
                        ? u"%1 holds no q4base folder and no .pk4 archive"_s.arg(folder)
                        : u"%1 is not a folder"_s.arg(folder);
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
        auto archive = std::make_unique<Archive>(path);
        if (!archive->zip.open(QuaZip::mdUnzip)) {
            m_problems.append(u"%1: not a ZIP archive, or cut short or damaged (error %2), "
                              "left out"_s.arg(name)
                                  .arg(archive->zip.getZipError()));
            continue;
        }
        const int index = int(m_archives.size());
        QHash<QString, Entry> entries;
        bool good = true;
        int count = 0;
        unzFile unz = archive->zip.getUnzFile();
        for (bool more = archive->zip.goToFirstFile(); more; more = archive->zip.goToNextFile()) {
            if (++count > kMaxEntriesPerArchive) {
                good = false;
                break;
            }
            unz_file_info64 info;
            char fileName[512];
            if (unzGetCurrentFileInfo64(unz, &info, fileName, sizeof fileName, nullptr, 0, nullptr,
                                        0) != UNZ_OK) {
                good = false;
                break;
            }
            if (info.size_filename >= sizeof fileName)
                continue; // no file of the game's has such a name
            const QString path = normalised(QString::fromLatin1(fileName, int(info.size_filename)));
            if (path.endsWith(u'/'))
                continue;
            unz64_file_pos position;
            if (unzGetFilePos64(unz, &position) != UNZ_OK) {
                good = false;
                break;
            }
            Entry entry;
            entry.archive = index;
            entry.position[0] = position.pos_in_zip_directory;
            entry.position[1] = position.num_of_file;
            entry.size = info.uncompressed_size;
            entries.insert(path, entry);
        }
        if (!good || archive->zip.getZipError() != UNZ_OK) {
            m_problems.append(u"%1: its directory is damaged (error %2), left out"_s.arg(name).arg(
                archive->zip.getZipError()));
            continue;
        }
        // A later archive overrides an earlier one.
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            m_entries.insert(it.key(), it.value());
        m_archives.push_back(std::move(archive));
    }
}

GameFiles::~GameFiles() = default;

QStringList GameFiles::archives() const {
    QStringList names;
    for (const auto& archive : m_archives)
        names.append(archive->name);
    return names;
}

QString GameFiles::loosePath(const QString& path) const {
    if (m_q4base.isEmpty())
        return {};
    const QString relative = normalised(path);
    if (relative.contains(u"../"_s))
        return {};
    // As written, then in lower case: the game's own files are lower case.
    for (const QString& candidate : {QString(path).replace(u'\\', u'/'), relative}) {
        const QString full = QDir(m_q4base).filePath(candidate);
        if (QFileInfo(full).isFile())
            return full;
    }
    return {};
}

bool GameFiles::exists(const QString& path) const {
    return !loosePath(path).isEmpty() || m_entries.contains(normalised(path));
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
            result.problem =
                u"%1 (a loose file): more than the %2 bytes it may have"_s.arg(path).arg(maxBytes);
            return result;
        }
        result.data = std::move(data);
        return result;
    }
    const auto found = m_entries.constFind(normalised(path));
    if (found == m_entries.constEnd()) {
        result.problem = u"%1: in no archive and not a loose file"_s.arg(path);
        return result;
    }
    Archive& archive = *m_archives[std::size_t(found->archive)];
    result.origin = archive.name;
    const QString where = u"%1 (in %2)"_s.arg(path, archive.name);
    if (found->size > quint64(maxBytes)) {
        result.problem = u"%1: claims %2 bytes, more than the %3 it may have"_s.arg(where)
                             .arg(found->size)
                             .arg(maxBytes);
        return result;
    }
    unz64_file_pos position;
    position.pos_in_zip_directory = found->position[0];
    position.num_of_file = found->position[1];
    // QuaZipFile reads the archive's current file: go to the first to tell
    // QuaZip there is one, then straight to the entry.
    if (!archive.zip.goToFirstFile() ||
        unzGoToFilePos64(archive.zip.getUnzFile(), &position) != UNZ_OK) {
        result.problem = u"%1: cannot find it in the archive's directory"_s.arg(where);
        return result;
    }
    QuaZipFile file(&archive.zip);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = u"%1: cannot be opened (error %2; damaged or encrypted)"_s.arg(where).arg(
            file.getZipError());
        return result;
    }
    QByteArray data(qsizetype(found->size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < qint64(found->size)) {
        const qint64 got = file.read(data.data() + done, qint64(found->size) - done);
        if (got <= 0)
            break;
        done += got;
    }
    file.close();
    if (done != qint64(found->size)) {
        result.problem =
            u"%1: cut short or damaged after %2 of %3 bytes"_s.arg(where).arg(done).arg(
                found->size);
        return result;
    }
    if (file.getZipError() != UNZ_OK) {
        result.problem = u"%1: damaged (error %2, its checksum does not match)"_s.arg(where).arg(
            file.getZipError());
        return result;
    }
    result.data = std::move(data);
    return result;
}

QStringList GameFiles::list(const QString& folder, const QString& suffix) const {
    const QString prefix = normalised(folder).append(u'/');
    const QString ending = suffix.toLower();
    QStringList paths;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it.key().startsWith(prefix) && it.key().endsWith(ending))
            paths.append(it.key());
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
