#include "game_files.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include <QBuffer>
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

// An archive is read through a map of its file, by I/O functions of our own
// handed to minizip: it reads the directory a few bytes at a time, which
// costs a system call each on a plain file and a trip through QIODevice's
// buffering on a QBuffer, and only a copy from memory here. The system reads
// from the disk only the pages touched: the directory and the entries asked
// for. Offsets are 32 bits on Windows; no archive of the game's comes near.
struct MappedBytes {
    const char* data = nullptr;
    quint64 size = 0;
    quint64 position = 0;
};

// No file of the game's has a name this long.
constexpr qsizetype kLongestName = 512;

// The name of the directory entry that minizip's walk stands on, taken from
// the map where minizip found the entry. minizip reads an entry a byte at a
// time through its I/O functions, and asking it for the name reads the whole
// entry again: for the game's archives that second read was most of the
// time spent finding a file. minizip has already walked to and checked the
// entry; the name is taken only where the map shows an entry's signature at
// that place, from the entry's fixed part (46 bytes, the name's length at
// 28), within the map. Otherwise, and where the first entry's name in the
// map is not the one minizip gives, minizip is asked.
std::optional<QByteArrayView> nameInMap(const MappedBytes& bytes, quint64 entryAt) {
    constexpr quint64 kFixedPart = 46;
    if (!bytes.data || entryAt > bytes.size || bytes.size - entryAt < kFixedPart)
        return std::nullopt;
    const auto* entry = reinterpret_cast<const uchar*>(bytes.data) + entryAt;
    if (entry[0] != 'P' || entry[1] != 'K' || entry[2] != 1 || entry[3] != 2)
        return std::nullopt;
    const quint64 length = quint64(entry[28]) | quint64(entry[29]) << 8;
    if (bytes.size - entryAt - kFixedPart < length)
        return std::nullopt;
    return QByteArrayView(reinterpret_cast<const char*>(entry + kFixedPart), qsizetype(length));
}

extern "C" {

static voidpf ZCALLBACK openMapped(voidpf opaque, voidpf, int) {
    return opaque;
}

static uLong ZCALLBACK readMapped(voidpf opaque, voidpf, void* buffer, uLong size) {
    auto* bytes = static_cast<MappedBytes*>(opaque);
    const quint64 count =
        std::min<quint64>(size, bytes->size - std::min(bytes->position, bytes->size));
    std::memcpy(buffer, bytes->data + bytes->position, std::size_t(count));
    bytes->position += count;
    return uLong(count);
}

static uLong ZCALLBACK writeMapped(voidpf, voidpf, const void*, uLong) {
    return 0;
}

static uLong ZCALLBACK tellMapped(voidpf opaque, voidpf) {
    return uLong(static_cast<MappedBytes*>(opaque)->position);
}

static int ZCALLBACK seekMapped(voidpf opaque, voidpf, uLong offset, int origin) {
    auto* bytes = static_cast<MappedBytes*>(opaque);
    quint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = bytes->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = bytes->size;
    if (base + offset > bytes->size)
        return -1;
    bytes->position = base + offset;
    return 0;
}

static int ZCALLBACK closeMapped(voidpf, voidpf) {
    return 0;
}

static int ZCALLBACK errorMapped(voidpf, voidpf) {
    return 0;
}

} // extern "C"

struct GameFiles::Archive {
    QString name;
    QHash<QByteArray, Entry> entries; // read when first needed
    bool indexed = false;
    QFile file;
    QBuffer buffer;
    MappedBytes bytes;
    zlib_filefunc_def functions{};
    QuaZip zip;
    explicit Archive(const QString& path)
        : name(QFileInfo(path).fileName())
        , file(path) {}

    bool open() {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        uchar* map = file.size() > 0 ? file.map(0, file.size()) : nullptr;
        if (!map) {
            // No map (an empty file, a system that refuses): the plain file.
            zip.setIoDevice(&file);
            return zip.open(QuaZip::mdUnzip);
        }
        bytes = {reinterpret_cast<const char*>(map), quint64(file.size()), 0};
        buffer.setData(QByteArray::fromRawData(bytes.data, qsizetype(bytes.size)));
        buffer.open(QIODevice::ReadOnly);
        functions.zopen_file = openMapped;
        functions.zread_file = readMapped;
        functions.zwrite_file = writeMapped;
        functions.ztell_file = tellMapped;
        functions.zseek_file = seekMapped;
        functions.zclose_file = closeMapped;
        functions.zerror_file = errorMapped;
        functions.opaque = &bytes;
        zip.setIoDevice(&buffer);
        return zip.open(QuaZip::mdUnzip, &functions);
    }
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
    if (!archive.open()) {
        m_problems.append(u"%1: not a ZIP archive, or cut short or damaged (error %2), left "
                          "out"_s.arg(archive.name)
                              .arg(archive.zip.getZipError()));
        return;
    }
    unzFile unz = archive.zip.getUnzFile();
    unz_global_info64 global;
    if (unzGetGlobalInfo64(unz, &global) == UNZ_OK)
        archive.entries.reserve(
            qsizetype(std::min<quint64>(global.number_entry, kMaxEntriesPerArchive)));
    // Whether the map holds each entry where minizip's walk stands (not so
    // in an archive with bytes before it): settled on the first entry, whose
    // name minizip is asked for too. From one entry in its place, minizip
    // steps to the next by that entry's own length, so the rest are in
    // place as well.
    std::optional<bool> mapAgrees;
    int count = 0;
    int status = unzGoToFirstFile(unz);
    for (; status == UNZ_OK; status = unzGoToNextFile(unz)) {
        if (++count > kMaxEntriesPerArchive) {
            status = UNZ_BADZIPFILE;
            break;
        }
        unz64_file_pos position;
        status = unzGetFilePos64(unz, &position);
        if (status != UNZ_OK)
            break;
        std::optional<QByteArrayView> name;
        if (mapAgrees.value_or(true))
            name = nameInMap(archive.bytes, position.pos_in_zip_directory);
        char fileName[kLongestName];
        if (!mapAgrees.value_or(false) || !name) {
            unz_file_info64 info;
            status = unzGetCurrentFileInfo64(unz, &info, fileName, sizeof fileName, nullptr, 0,
                                             nullptr, 0);
            if (status != UNZ_OK)
                break;
            const QByteArrayView asked(
                fileName, qsizetype(std::min<quint64>(info.size_filename, sizeof fileName)));
            if (!mapAgrees)
                mapAgrees = name && *name == asked && info.size_filename < sizeof fileName;
            name = asked;
        }
        if (name->size() >= kLongestName)
            continue;
        const QByteArray path = normalisedKey(name->data(), int(name->size()));
        if (path.isEmpty() || path.endsWith('/'))
            continue;
        Entry entry;
        entry.position[0] = position.pos_in_zip_directory;
        entry.position[1] = position.num_of_file;
        archive.entries.insert(std::move(path), entry);
    }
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
std::pair<GameFiles::Archive*, const GameFiles::Entry*> GameFiles::find(const QString& path) {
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
    const auto [found, entry] = find(path);
    if (!found) {
        result.problem = u"%1: in no archive and not a loose file"_s.arg(path);
        return result;
    }
    Archive& archive = *found;
    result.origin = archive.name;
    const QString where = u"%1 (in %2)"_s.arg(path, archive.name);
    unz64_file_pos position;
    position.pos_in_zip_directory = entry->position[0];
    position.num_of_file = entry->position[1];
    // QuaZipFile reads the archive's current file: go to the first to tell
    // QuaZip there is one, then straight to the entry.
    unz_file_info64 info;
    if (!archive.zip.goToFirstFile() ||
        unzGoToFilePos64(archive.zip.getUnzFile(), &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(archive.zip.getUnzFile(), &info, nullptr, 0, nullptr, 0, nullptr,
                                0) != UNZ_OK) {
        result.problem = u"%1: cannot find it in the archive's directory"_s.arg(where);
        return result;
    }
    if (info.uncompressed_size > quint64(maxBytes)) {
        result.problem = u"%1: claims %2 bytes, more than the %3 it may have"_s.arg(where)
                             .arg(info.uncompressed_size)
                             .arg(maxBytes);
        return result;
    }
    const quint64 size = info.uncompressed_size;
    QuaZipFile file(&archive.zip);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = u"%1: cannot be opened (error %2; damaged or encrypted)"_s.arg(where).arg(
            file.getZipError());
        return result;
    }
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < qint64(size)) {
        const qint64 got = file.read(data.data() + done, qint64(size) - done);
        if (got <= 0)
            break;
        done += got;
    }
    file.close();
    if (done != qint64(size)) {
        result.problem =
            u"%1: cut short or damaged after %2 of %3 bytes"_s.arg(where).arg(done).arg(size);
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
