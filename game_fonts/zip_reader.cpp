#include "zip_reader_p.h"

#include <minizip/unzip.h>

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>

namespace hueloom::game_fonts {

using namespace Qt::StringLiterals;

// The file as minizip reads it: ordinary reads of up to kReadUnit bytes into
// two buffers, from which minizip's many small reads (a few bytes at a
// time) are copies instead of a system call each. Two, because reading an
// entry goes back and forth between its record in the directory and its
// bytes. The size is the file's when it was opened; a file that is shorter
// when read gives a short read, which minizip reports as an error. The
// check is asked before each read from the file.
struct ZipReader::Source {
    struct Buffer {
        std::unique_ptr<char[]> bytes; // kReadUnit of them, made when first filled
        quint64 start = 0;
        quint64 length = 0;
        quint64 used = 0; // when it last served a read
        bool holds(quint64 offset) const { return offset >= start && offset < start + length; }
    };

    QString path;
    FileOpener opener;
    std::unique_ptr<QIODevice> device;
    quint64 size = 0;
    quint64 position = 0;
    std::array<Buffer, 2> buffers;
    Buffer* last = nullptr; // the one that served the last read
    quint64 reads = 0;
    qint64 fromFile = 0; // bytes read from the file
    ReadPace pace;
    bool failed = false;
    bool shrank = false;

    Source(const QString& path, FileOpener open, const ReadCheck* check)
        : path(path)
        , opener(open ? std::move(open) : FileOpener(&openForReading))
        , pace(check) {}

    // The buffer used least lately, filled with the unit of the file that
    // holds offset: units at whole multiples of kReadUnit, so that reading
    // backwards (minizip looks for the end records that way, a kilobyte at
    // a time) fills each unit once, as reading forwards does. Null when
    // nothing could be read.
    Buffer* fill(quint64 offset) {
        Buffer& buffer = buffers[0].used <= buffers[1].used ? buffers[0] : buffers[1];
        buffer.start = offset - offset % quint64(kReadUnit);
        buffer.length = 0;
        if (!pace.at(fromFile) || !device->seek(qint64(buffer.start))) {
            failed = true;
            return nullptr;
        }
        const auto wanted = qint64(std::min<quint64>(quint64(kReadUnit), size - buffer.start));
        if (!buffer.bytes)
            buffer.bytes.reset(new char[std::size_t(kReadUnit)]);
        const qint64 got = device->read(buffer.bytes.get(), wanted);
        if (got < 0) {
            failed = true;
            return nullptr;
        }
        fromFile += got;
        buffer.length = quint64(got);
        if (got < wanted)
            shrank = true;
        return buffer.holds(offset) ? &buffer : nullptr;
    }

    quint64 read(void* into, quint64 count) {
        // Most of minizip's reads are a few bytes from the buffer it read
        // from last.
        if (last && position >= last->start && count <= last->length &&
            position - last->start <= last->length - count) {
            std::memcpy(into, last->bytes.get() + (position - last->start), std::size_t(count));
            position += count;
            return count;
        }
        count = std::min(count, size - std::min(position, size));
        auto* out = static_cast<char*>(into);
        quint64 done = 0;
        while (done < count) {
            Buffer* buffer = last && last->holds(position) ? last
                             : buffers[0].holds(position)  ? &buffers[0]
                             : buffers[1].holds(position)  ? &buffers[1]
                                                           : fill(position);
            if (!buffer)
                break;
            if (buffer != last) {
                buffer->used = ++reads;
                last = buffer;
            }
            const quint64 offset = position - buffer->start;
            const quint64 piece = std::min(count - done, buffer->length - offset);
            std::memcpy(out + done, buffer->bytes.get() + offset, std::size_t(piece));
            done += piece;
            position += piece;
        }
        return done;
    }

    // The bytes from offset on when a buffer holds them all, or null.
    const char* held(quint64 offset, quint64 count) const {
        for (const Buffer& buffer : buffers) {
            if (offset >= buffer.start && count <= buffer.length &&
                offset - buffer.start <= buffer.length - count)
                return buffer.bytes.get() + (offset - buffer.start);
        }
        return nullptr;
    }

    // Bytes at offset, read as minizip would, without moving its position.
    bool peek(quint64 offset, char* into, quint64 count) {
        const quint64 kept = position;
        position = offset;
        const quint64 got = read(into, count);
        position = kept;
        return got == count;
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

    // Why reading failed, when it was not minizip's own finding.
    QString failure() const {
        if (pace.stopped())
            return u"not read to its end: the load is over"_s;
        if (shrank)
            return u"the archive changed while it was read: it is shorter than when it was "
                   "opened"_s;
        return {};
    }
};

namespace {

using Source = ZipReader::Source;

Source& sourceOf(voidpf opaque) {
    return *static_cast<Source*>(opaque);
}

// A record of the directory as the file holds it at entryAt: its name (the
// first kLongestZipName bytes of a longer one) and where the next record
// starts; nothing where no record is. Taken from the buffers where they hold
// it, copied into name where they do not.
struct Record {
    QByteArrayView name;
    quint64 next = 0;
};
std::optional<Record> recordAt(Source& source, quint64 entryAt,
                               std::array<char, kLongestZipName>& name) {
    constexpr quint64 kFixedPart = 46;
    char fixed[kFixedPart];
    if (entryAt > source.size || source.size - entryAt < kFixedPart)
        return std::nullopt;
    const char* record = source.held(entryAt, kFixedPart);
    if (!record) {
        if (!source.peek(entryAt, fixed, kFixedPart))
            return std::nullopt;
        record = fixed;
    }
    const auto* entry = reinterpret_cast<const uchar*>(record);
    if (entry[0] != 'P' || entry[1] != 'K' || entry[2] != 1 || entry[3] != 2)
        return std::nullopt;
    const auto field = [entry](int at) { return quint64(entry[at]) | quint64(entry[at + 1]) << 8; };
    const quint64 length = field(28);
    const quint64 next = entryAt + kFixedPart + length + field(30) + field(32);
    if (source.size - entryAt - kFixedPart < length)
        return std::nullopt;
    const quint64 kept = std::min<quint64>(length, name.size());
    if (const char* held = source.held(entryAt + kFixedPart, kept))
        return Record{QByteArrayView(held, qsizetype(kept)), next};
    if (!source.peek(entryAt + kFixedPart, name.data(), kept))
        return std::nullopt;
    return Record{QByteArrayView(name.data(), qsizetype(kept)), next};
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

ZipReader::ZipReader(const QString& path, FileOpener open, const ReadCheck* check)
    : m_source(std::make_unique<Source>(path, std::move(open), check))
    , m_check(check) {}

ZipReader::~ZipReader() {
    if (m_unz)
        unzClose(unz(m_unz));
}

bool ZipReader::open(QString* problem) {
    Source& source = *m_source;
    source.device = source.opener(source.path, problem);
    if (!source.device)
        return false;
    source.size = quint64(std::max<qint64>(source.device->size(), 0));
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
        const QString failure = source.failure();
        *problem = failure.isEmpty() ? u"no ZIP directory found"_s : failure;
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

quint64 ZipReader::mostEntries() const {
    return m_source->size / 46;
}

// minizip reads a directory record a few bytes at a time through the I/O
// functions, and for the game's archives that was most of the time spent
// finding a file. So the records are read here, one after the other as
// minizip steps from one to the next (by the record's own lengths), once
// the file is seen to hold the first record where minizip's walk stands (not
// so in an archive with bytes before it, which minizip walks itself): its
// name is asked of minizip too. Each entry is read through minizip later,
// which checks its record again.
ZipReader::Walked ZipReader::walk(const Visit& visit, qint64 maxEntries) {
    Walked walked;
    if (!m_unz) {
        walked.status = UNZ_PARAMERROR;
        return walked;
    }
    unzFile file = unz(m_unz);
    const auto ended = [&](int status) {
        walked.status = status;
        walked.end = status == UNZ_END_OF_LIST_OF_FILE ? WalkEnd::Whole
                     : m_source->pace.stopped()        ? WalkEnd::Stopped
                                                       : WalkEnd::Damaged;
        return walked;
    };
    std::array<char, kLongestZipName> asked;
    std::array<char, kLongestZipName> inFile;
    unz_file_info64 info;
    unz64_file_pos position;
    int status = unzGoToFirstFile(file);
    if (status == UNZ_OK)
        status = unzGetFilePos64(file, &position);
    if (status == UNZ_OK)
        status = unzGetCurrentFileInfo64(file, &info, asked.data(), asked.size(), nullptr, 0,
                                         nullptr, 0);
    if (status != UNZ_OK)
        return ended(status);
    const std::optional<Record> first = recordAt(*m_source, position.pos_in_zip_directory, inFile);
    const QByteArrayView firstName(asked.data(),
                                   qsizetype(std::min<quint64>(info.size_filename, asked.size())));
    if (first && first->name == firstName && info.size_filename < asked.size()) {
        // As minizip counts them: a count of 0xffff may stand for more.
        const quint64 count = entryCount();
        quint64 at = position.pos_in_zip_directory;
        for (quint64 number = 0; count == 0xffff || number < count; ++number) {
            if (walked.entries >= maxEntries) {
                walked.end = WalkEnd::Capped;
                return walked;
            }
            const std::optional<Record> record = recordAt(*m_source, at, inFile);
            if (!record)
                return ended(UNZ_BADZIPFILE);
            ++walked.entries;
            visit(record->name, ZipEntryPosition{at, number});
            at = record->next;
        }
        return ended(UNZ_END_OF_LIST_OF_FILE);
    }
    for (; status == UNZ_OK; status = unzGoToNextFile(file)) {
        if (walked.entries >= maxEntries) {
            walked.end = WalkEnd::Capped;
            return walked;
        }
        status = unzGetFilePos64(file, &position);
        if (status == UNZ_OK)
            status = unzGetCurrentFileInfo64(file, &info, asked.data(), asked.size(), nullptr, 0,
                                             nullptr, 0);
        if (status != UNZ_OK)
            return ended(status);
        ++walked.entries;
        visit(QByteArrayView(asked.data(),
                             qsizetype(std::min<quint64>(info.size_filename, asked.size()))),
              ZipEntryPosition{position.pos_in_zip_directory, position.num_of_file});
    }
    return ended(status);
}

ZipEntryRead ZipReader::read(const ZipEntryPosition& where, qint64 maxBytes) {
    ZipEntryRead result;
    if (!m_unz) {
        result.problem = u"the archive is not open"_s;
        return result;
    }
    Source& source = *m_source;
    unzFile file = unz(m_unz);
    unz64_file_pos position;
    position.pos_in_zip_directory = where.directoryOffset;
    position.num_of_file = where.fileNumber;
    unz_file_info64 info;
    if (unzGoToFilePos64(file, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        const QString failure = source.failure();
        result.problem =
            failure.isEmpty() ? u"cannot find it in the archive's directory"_s : failure;
        return result;
    }
    if (info.uncompressed_size > quint64(maxBytes)) {
        result.tooLarge = true;
        result.problem =
            u"claims %1 bytes, more than the %2 it may have"_s.arg(info.uncompressed_size)
                .arg(maxBytes);
        return result;
    }
    // What the entry's bytes in the archive can hold: as many when stored,
    // and deflate makes at most 1032 bytes of one. The size claimed is taken
    // for the entry's buffer only once it passes.
    const quint64 held = info.compressed_size > source.size ? 0
                         : info.compression_method == 0     ? info.compressed_size
                                                            : info.compressed_size * 1032 + 1024;
    if (info.uncompressed_size > held) {
        result.problem = u"claims %1 bytes from %2 in the archive, more than those can hold"_s
                             .arg(info.uncompressed_size)
                             .arg(info.compressed_size);
        return result;
    }
    const auto size = qint64(info.uncompressed_size);
    if (const int status = unzOpenCurrentFile(file); status != UNZ_OK) {
        const QString failure = source.failure();
        result.problem = failure.isEmpty()
                             ? u"cannot be opened (error %1; damaged or encrypted)"_s.arg(status)
                             : failure;
        return result;
    }
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    ReadPace pace(m_check);
    qint64 done = 0;
    int status = UNZ_OK;
    while (done < size && pace.at(done)) {
        const auto chunk = unsigned(std::min<qint64>(size - done, kReadUnit));
        status = unzReadCurrentFile(file, data.data() + done, chunk);
        if (status <= 0)
            break;
        done += status;
    }
    result.inflated = done;
    // Reading on to the end tells a stream longer than its size from one
    // that ends there; closing checks the checksum of the whole.
    char extra = 0;
    const bool whole = done == size && status >= 0 && !pace.stopped();
    const bool longer = whole && unzReadCurrentFile(file, &extra, 1) > 0;
    const int closed = unzCloseCurrentFile(file);
    if (!whole || longer) {
        const QString failure =
            pace.stopped() ? u"not read to its end: the load is over"_s : source.failure();
        result.problem = u"%1 after %2 of %3 bytes"_s
                             .arg(failure.isEmpty() ? u"cut short or damaged"_s : failure)
                             .arg(done)
                             .arg(size);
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
