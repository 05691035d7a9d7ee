#include "synthetic_game_p.h"

#include "game_fonts/tga.h"

#include <minizip/zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace hueloom::game_fonts::synthetic {

namespace {
constexpr int kPage = 256;
constexpr int kCell = 16;
} // namespace

int BlockFont::widthOf(int byte) const {
    const auto found = widths.find(byte);
    return found != widths.end() ? found->second : defaultWidth;
}

FontMetrics BlockFont::metrics() const {
    FontMetrics metrics;
    for (int byte = 0; byte < 256; ++byte) {
        const int width = widthOf(byte);
        const float x = float(byte % 16 * kCell);
        const float y = float(byte / 16 * kCell);
        Glyph& glyph = metrics.glyphs[std::size_t(byte)];
        glyph.width = float(width);
        glyph.height = float(height);
        glyph.advance = float(width + gap);
        glyph.left = 0;
        glyph.top = float(height - 1);
        glyph.s1 = x / kPage;
        glyph.t1 = y / kPage;
        glyph.s2 = (x + float(width)) / kPage;
        glyph.t2 = (y + float(height)) / kPage;
    }
    metrics.pointSize = float(pointSize);
    metrics.lineHeight = lineHeight;
    metrics.ascent = ascent;
    metrics.descent = descent;
    return metrics;
}

QImage BlockFont::page() const {
    QImage page(kPage, kPage, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    for (int byte = 0; byte < 256; ++byte) {
        const int x = byte % 16 * kCell;
        const int y = byte / 16 * kCell;
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + widthOf(byte); ++column)
                page.setPixel(column, row, qRgba(255, 255, 255, alpha));
        }
    }
    return page;
}

QByteArray BlockFont::tga(bool runLength) const {
    return writeTga(page(), runLength);
}

Entries fontFiles(const BlockFont& font, const QString& name, const QString& language) {
    const QString base = QStringLiteral("fonts/%1/%2_%3").arg(language, name).arg(font.pointSize);
    return {{base + QStringLiteral(".fontdat"), font.fontdat()},
            {base + QStringLiteral(".tga"), font.tga()}};
}

namespace {

// minizip writes through these over a QFile, as the reader reads.
extern "C" {

static voidpf ZCALLBACK openFile(voidpf opaque, const void*, int) {
    return opaque;
}

static uLong ZCALLBACK readFile(voidpf opaque, voidpf, void* buffer, uLong size) {
    const qint64 got = static_cast<QFile*>(opaque)->read(static_cast<char*>(buffer), qint64(size));
    return got < 0 ? 0 : uLong(got);
}

static uLong ZCALLBACK writeFile(voidpf opaque, voidpf, const void* buffer, uLong size) {
    const qint64 put =
        static_cast<QFile*>(opaque)->write(static_cast<const char*>(buffer), qint64(size));
    return put < 0 ? 0 : uLong(put);
}

static ZPOS64_T ZCALLBACK tellFile(voidpf opaque, voidpf) {
    return ZPOS64_T(static_cast<QFile*>(opaque)->pos());
}

static long ZCALLBACK seekFile(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
    auto* file = static_cast<QFile*>(opaque);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = file->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = file->size();
    return file->seek(base + qint64(offset)) ? 0 : -1;
}

static int ZCALLBACK closeFile(voidpf, voidpf) {
    return 0;
}

static int ZCALLBACK fileError(voidpf opaque, voidpf) {
    return static_cast<QFile*>(opaque)->error() == QFileDevice::NoError ? 0 : 1;
}

} // extern "C"

} // namespace

bool writeArchive(const QString& path, const Entries& entries, bool deflate) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openFile;
    functions.zread_file = readFile;
    functions.zwrite_file = writeFile;
    functions.ztell64_file = tellFile;
    functions.zseek64_file = seekFile;
    functions.zclose_file = closeFile;
    functions.zerror_file = fileError;
    functions.opaque = &file;
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip)
        return false;
    bool written = true;
    for (const auto& [name, data] : entries) {
        const QByteArray entryName = name.toUtf8();
        zip_fileinfo info{};
        written = zipOpenNewFileInZip64(zip, entryName.constData(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, deflate ? Z_DEFLATED : 0, deflate ? 6 : 0,
                                        0) == ZIP_OK &&
                  zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
                  zipCloseFileInZip(zip) == ZIP_OK;
        if (!written)
            break;
    }
    return zipClose(zip, nullptr) == ZIP_OK && written && file.flush();
}

namespace {

// A file read as the real seam reads it, with the disk's hook and count.
class WatchedFile : public QIODevice {
public:
    WatchedFile(const QString& path, WatchedDisk& disk)
        : m_file(path)
        , m_path(path)
        , m_disk(disk) {}
    bool openFile(QString* problem) {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            *problem = m_file.errorString();
            return false;
        }
        return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }

protected:
    qint64 readData(char* data, qint64 most) override {
        if (m_disk.beforeRead)
            m_disk.beforeRead(m_path);
        if (!m_file.seek(pos()))
            return -1;
        const qint64 got = m_file.read(data, most);
        if (got > 0)
            m_disk.bytesRead += got;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    QString m_path;
    WatchedDisk& m_disk;
};

} // namespace

FileOpener WatchedDisk::opener() {
    return [this](const QString& path, QString* problem) -> std::unique_ptr<QIODevice> {
        auto file = std::make_unique<WatchedFile>(path, *this);
        if (!file->openFile(problem))
            return nullptr;
        return file;
    };
}

bool writeLoose(const QString& folder, const Entries& entries) {
    for (const auto& [name, data] : entries) {
        const QString path = QDir(folder).filePath(name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return false;
    }
    return true;
}

const char* hostileName(Hostile kind) {
    switch (kind) {
    case Hostile::OpenCommentMaterial:
        return "open-comment-mtr";
    case Hostile::HugePictureBy8Lines:
        return "huge-tga-8-lines";
    case Hostile::HugePictureBy256Lines:
        return "huge-tga-256-lines";
    case Hostile::TallFontAtPointOne:
        return "tall-w-fontdat";
    case Hostile::ThreeLargePictures:
        return "three-large-tgas";
    }
    return "";
}

Entries wellFormedFonts() {
    BlockFont small;
    BlockFont medium;
    medium.pointSize = 24;
    return fontFiles(small) + fontFiles(medium) + fontFiles(small, QStringLiteral("profont"));
}

QByteArray runLengthPicture(int width, int height) {
    QImage line(width, 1, QImage::Format_ARGB32);
    line.fill(qRgba(200, 40, 40, 255));
    const QByteArray row = writeTga(line, true).sliced(18);
    QByteArray bytes = writeTga(line, true).first(18);
    bytes[14] = char(height & 0xff);
    bytes[15] = char(height >> 8);
    return bytes + row.repeated(height);
}

QByteArray iconLines(int count, const QByteArray& material) {
    QByteArray text = "entityDef player_marine {\n";
    for (int i = 0; i < count; ++i)
        text += "  \"icon " + QByteArray::number(i, 36).rightJustified(3, '0') + "\" \"" +
                material + "\"\n";
    return text + "}\n";
}

Entries hostile(Hostile kind) {
    Entries entries = wellFormedFonts();
    switch (kind) {
    case Hostile::OpenCommentMaterial:
        entries.append({QStringLiteral("def/player.def"), iconLines(1, "gfx/a")});
        entries.append(
            {QStringLiteral("materials/open.mtr"), "gfx/a { /*" + QByteArray(1 << 20, '*')});
        break;
    case Hostile::HugePictureBy8Lines:
    case Hostile::HugePictureBy256Lines:
        // 2.6 MB that would decode to 256 MiB.
        entries.append({QStringLiteral("def/player.def"),
                        iconLines(kind == Hostile::HugePictureBy8Lines ? 8 : 256, "gfx/huge")});
        entries.append({QStringLiteral("gfx/huge.tga"), runLengthPicture(8192, 8192)});
        break;
    case Hostile::TallFontAtPointOne: {
        // W 400 units tall at point size 1: 6912 canvas pixels at the
        // frag notice's scale.
        BlockFont font;
        FontMetrics metrics = font.metrics();
        metrics.pointSize = 1;
        metrics.glyphs['W'].height = 400;
        entries[0].second = writeFontdat(metrics);
        break;
    }
    case Hostile::ThreeLargePictures:
        // Each within a picture's cap; together over the load's.
        entries.append({QStringLiteral("def/player.def"),
                        "\"icon aaa\" \"gfx/a\"\n\"icon bbb\" \"gfx/b\"\n"
                        "\"icon ccc\" \"gfx/c\"\n"});
        for (const QString& name : {QStringLiteral("gfx/a.tga"), QStringLiteral("gfx/b.tga"),
                                    QStringLiteral("gfx/c.tga")})
            entries.append({name, runLengthPicture(4096, 3000)});
        break;
    }
    return entries;
}

} // namespace hueloom::game_fonts::synthetic
