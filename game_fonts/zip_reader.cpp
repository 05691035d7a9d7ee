#include "zip_reader_p.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace hueloom::game_fonts {

using namespace Qt::StringLiterals;

// The file as minizip reads it. A map makes minizip's many small reads of
// the directory (a few bytes at a time) copies from memory instead of a
// system call each, and the system reads from the disk only the pages
// touched: the directory and the entries asked for.
struct ZipReader::Source {
    QFile file;
    const char* map = nullptr;
    quint64 size = 0;
    quint64 position = 0;
    bool failed = false;

    explicit Source(const QString& path)
        : file(path) {}

    quint64 read(void* buffer, quint64 count) {
        count = std::min(count, size - std::min(position, size));
        if (map) {
            std::memcpy(buffer, map + position, std::size_t(count));
        } else if (count > 0) {
            if (!file.seek(qint64(position))) {
                failed = true;
                return 0;
            }
            const qint64 got = file.read(static_cast<char*>(buffer), qint64(count));
            if (got < 0) {
                failed = true;
                return 0;
            }
            count = quint64(got);
        }
        position += count;
        return count;
    }

    bool seek(quint64 offset, int origin) {
        quint64 base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            base = position;
        else if (origin == ZLIB_FILEFUNC_SEEK_END)
            base = size;
        if (offset > size || base > size - offset)
            return false;
        position = base + offset;
        return true;
    }
};

namespace {

using Source = ZipReader::Source;

Source& sourceOf(voidpf opaque) {
    return *static_cast<Source*>(opaque);
}

// The name of the directory entry that minizip's walk stands on, taken from
// the map where minizip found the entry. minizip reads an entry a byte at a
// time through the I/O functions, and asking it for the name reads the
// whole entry again: for the game's archives that second read was most of
// the time spent finding a file. minizip has already walked to and checked
// the entry; the name is taken only where the map shows an entry's
// signature at that place, from the entry's fixed part (46 bytes, the name's
// length at 28), within the map. Otherwise, and where the first entry's name
// in the map is not the one minizip gives, minizip is asked.
std::optional<QByteArrayView> nameInMap(const Source& source, quint64 entryAt) {
    constexpr quint64 kFixedPart = 46;
    if (!source.map || entryAt > source.size || source.size - entryAt < kFixedPart)
        return std::nullopt;
    const auto* entry = reinterpret_cast<const uchar*>(source.map) + entryAt;
    if (entry[0] != 'P' || entry[1] != 'K' || entry[2] != 1 || entry[3] != 2)
        return std::nullopt;
    const quint64 length = quint64(entry[28]) | quint64(entry[29]) << 8;
    if (source.size - entryAt - kFixedPart < length)
        return std::nullopt;
    return QByteArrayView(reinterpret_cast<const char*>(entry + kFixedPart), qsizetype(length));
}

extern "C" {

static voidpf ZCALLBACK openSource(voidpf opaque, const void*, int) {
    return opaque;
}

static uLong ZCALLBACK readSource(voidpf opaque, voidpf, void* buffer, uLong size) {
    return uLong(sourceOf(opaque).read(buffer, size));
}

static uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong) {
    return 0;
}

static ZPOS64_T ZCALLBACK tellSource(voidpf opaque, voidpf) {
    return sourceOf(opaque).position;
}

static long ZCALLBACK seekSource(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
    return sourceOf(opaque).seek(offset, origin) ? 0 : -1;
}

static int ZCALLBACK closeSource(voidpf, voidpf) {
    return 0;
}

static int ZCALLBACK sourceError(voidpf opaque, voidpf) {
    return sourceOf(opaque).failed ? 1 : 0;
}

} // extern "C"

unzFile unz(void* handle) {
    return static_cast<unzFile>(handle);
}

} // namespace

ZipReader::ZipReader(const QString& path, Access access)
    : m_source(std::make_unique<Source>(path))
    , m_access(access) {}

ZipReader::~ZipReader() {
    if (m_unz)
        unzClose(unz(m_unz));
}

bool ZipReader::open(QString* problem) {
    Source& source = *m_source;
    if (!source.file.open(QIODevice::ReadOnly)) {
        *problem = source.file.errorString();
        return false;
    }
    source.size = quint64(std::max<qint64>(source.file.size(), 0));
    if (source.size > 0 && m_access == Access::Mapped) {
        // No map (a system that refuses one): plain reads.
        if (uchar* map = source.file.map(0, qint64(source.size)))
            source.map = reinterpret_cast<const char*>(map);
    }
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openSource;
    functions.zread_file = readSource;
    functions.zwrite_file = writeNothing;
    functions.ztell64_file = tellSource;
    functions.zseek64_file = seekSource;
    functions.zclose_file = closeSource;
    functions.zerror_file = sourceError;
    functions.opaque = &source;
    m_unz = unzOpen2_64("", &functions);
    if (!m_unz) {
        *problem = u"no ZIP directory found"_s;
        return false;
    }
    return true;
}

quint64 ZipReader::entryCount() const {
    unz_global_info64 global;
    if (!m_unz || unzGetGlobalInfo64(unz(m_unz), &global) != UNZ_OK)
        return 0;
    return global.number_entry;
}

int ZipReader::walk(const Visit& visit, int maxEntries, int* count) {
    *count = 0;
    if (!m_unz)
        return UNZ_PARAMERROR;
    unzFile file = unz(m_unz);
    // Whether the map holds each entry where minizip's walk stands (not so
    // in an archive with bytes before it): settled on the first entry, whose
    // name minizip is asked for too. From one entry in its place, minizip
    // steps to the next by that entry's own length, so the rest are in
    // place as well.
    std::optional<bool> mapAgrees;
    int status = unzGoToFirstFile(file);
    for (; status == UNZ_OK; status = unzGoToNextFile(file)) {
        if (++*count > maxEntries)
            return UNZ_BADZIPFILE;
        unz64_file_pos position;
        status = unzGetFilePos64(file, &position);
        if (status != UNZ_OK)
            return status;
        std::optional<QByteArrayView> name;
        if (mapAgrees.value_or(true))
            name = nameInMap(*m_source, position.pos_in_zip_directory);
        char fileName[kLongestZipName];
        if (!mapAgrees.value_or(false) || !name) {
            unz_file_info64 info;
            status = unzGetCurrentFileInfo64(file, &info, fileName, sizeof fileName, nullptr, 0,
                                             nullptr, 0);
            if (status != UNZ_OK)
                return status;
            const QByteArrayView asked(
                fileName, qsizetype(std::min<quint64>(info.size_filename, sizeof fileName)));
            if (!mapAgrees)
                mapAgrees = name && *name == asked && info.size_filename < sizeof fileName;
            name = asked;
        }
        visit(*name, ZipEntryPosition{position.pos_in_zip_directory, position.num_of_file});
    }
    return status;
}

ZipEntryRead ZipReader::read(const ZipEntryPosition& where, qint64 maxBytes) {
    ZipEntryRead result;
    if (!m_unz) {
        result.problem = u"the archive is not open"_s;
        return result;
    }
    unzFile file = unz(m_unz);
    unz64_file_pos position;
    position.pos_in_zip_directory = where.directoryOffset;
    position.num_of_file = where.fileNumber;
    unz_file_info64 info;
    if (unzGoToFilePos64(file, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        result.problem = u"cannot find it in the archive's directory"_s;
        return result;
    }
    if (info.uncompressed_size > quint64(maxBytes)) {
        result.tooLarge = true;
        result.problem =
            u"claims %1 bytes, more than the %2 it may have"_s.arg(info.uncompressed_size)
                .arg(maxBytes);
        return result;
    }
    const auto size = qint64(info.uncompressed_size);
    if (const int status = unzOpenCurrentFile(file); status != UNZ_OK) {
        result.problem = u"cannot be opened (error %1; damaged or encrypted)"_s.arg(status);
        return result;
    }
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    int status = UNZ_OK;
    while (done < size) {
        const auto chunk = unsigned(std::min<qint64>(size - done, 1 << 20));
        status = unzReadCurrentFile(file, data.data() + done, chunk);
        if (status <= 0)
            break;
        done += status;
    }
    // Reading on to the end tells a stream longer than its size from one
    // that ends there; closing checks the checksum of the whole.
    char extra = 0;
    const bool longer = done == size && status >= 0 && unzReadCurrentFile(file, &extra, 1) > 0;
    const int closed = unzCloseCurrentFile(file);
    if (done != size || status < 0 || longer) {
        result.problem = u"cut short or damaged after %1 of %2 bytes"_s.arg(done).arg(size);
        return result;
    }
    if (closed != UNZ_OK) {
        result.problem = u"damaged (error %1, its checksum does not match)"_s.arg(closed);
        return result;
    }
    result.data = std::move(data);
    return result;
}

} // namespace hueloom::game_fonts
