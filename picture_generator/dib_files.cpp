#include "dib_files.h"

#include "palette.h"

#include <QDataStream>
#include <QIODevice>
#include <QList>

namespace hueloom::resources::generator {

namespace {

constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kV4HeaderSize = 108;
constexpr quint32 kFileHeaderSize = 14;
constexpr quint32 kPixelsPerMetre = 2835; // 72 dpi
constexpr int kMaskAlphaThreshold = 128;

int paddedRowBytes(int width, int bitsPerPixel) {
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

struct Dib {
    QByteArray infoHeaderAndColours;
    QByteArray pixels; // colour rows, then the AND mask rows for icons
};

void writeInfoHeader(QDataStream& out, int width, int storedHeight, int bitsPerPixel,
                     quint32 imageBytes, quint32 coloursUsed, quint32 headerSize = kInfoHeaderSize,
                     quint32 compression = 0 /* BI_RGB */) {
    out << headerSize << qint32(width) << qint32(storedHeight) << quint16(1)
        << quint16(bitsPerPixel) << compression << imageBytes << kPixelsPerMetre << kPixelsPerMetre
        << coloursUsed << quint32(0);
}

void writeColourTable(QDataStream& out, const QList<QRgb>& colours) {
    for (const QRgb c : colours)
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
}

// Bottom-up rows of the image at 8, 24 or 32 bits per pixel.
QByteArray colourRows(const QImage& image, int bitsPerPixel) {
    const int rowBytes = paddedRowBytes(image.width(), bitsPerPixel);
    QByteArray rows(rowBytes * image.height(), '\0');
    for (int y = 0; y < image.height(); ++y) {
        auto* out = reinterpret_cast<uchar*>(rows.data()) + (image.height() - 1 - y) * rowBytes;
        for (int x = 0; x < image.width(); ++x) {
            if (bitsPerPixel == 8) {
                out[x] = image.constScanLine(y)[x];
                continue;
            }
            const QRgb c = image.pixel(x, y);
            uchar* px = out + x * (bitsPerPixel / 8);
            px[0] = uchar(qBlue(c));
            px[1] = uchar(qGreen(c));
            px[2] = uchar(qRed(c));
            if (bitsPerPixel == 32)
                px[3] = uchar(qAlpha(c));
        }
    }
    return rows;
}

// Bottom-up 1-bit rows; a set bit keeps the screen behind the icon.
QByteArray maskRows(const QImage& argb) {
    const int rowBytes = paddedRowBytes(argb.width(), 1);
    QByteArray rows(rowBytes * argb.height(), '\0');
    for (int y = 0; y < argb.height(); ++y) {
        auto* out = reinterpret_cast<uchar*>(rows.data()) + (argb.height() - 1 - y) * rowBytes;
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) < kMaskAlphaThreshold)
                out[x / 8] |= uchar(0x80 >> (x % 8));
        }
    }
    return rows;
}

QByteArray iconDib(const IconImage& icon) {
    const QImage argb = icon.picture.convertToFormat(QImage::Format_ARGB32);
    QImage colours = argb;
    QList<QRgb> colourTable;
    if (icon.bitsPerPixel == 8) {
        // Entry 0 is black so that masked pixels leave the screen untouched.
        colourTable = medianCutPalette(argb, 256, {qRgb(0, 0, 0)}, PixelFilter::OpaqueOnly);
        colours = toIndexed8(argb, colourTable, Dither::None, /*transparentIndex=*/0);
    } else {
        // Fully transparent pixels carry no colour.
        for (int y = 0; y < colours.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(colours.scanLine(y));
            for (int x = 0; x < colours.width(); ++x) {
                if (qAlpha(line[x]) == 0)
                    line[x] = 0;
            }
        }
    }

    const QByteArray xorRows = colourRows(colours, icon.bitsPerPixel);
    const QByteArray andRows = maskRows(argb);

    QByteArray dib;
    QDataStream out(&dib, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // An icon DIB states twice the height: the colour rows and the mask rows.
    writeInfoHeader(out, argb.width(), argb.height() * 2, icon.bitsPerPixel,
                    quint32(xorRows.size() + andRows.size()), quint32(colourTable.size()));
    writeColourTable(out, colourTable);
    out.writeRawData(xorRows.constData(), int(xorRows.size()));
    out.writeRawData(andRows.constData(), int(andRows.size()));
    return dib;
}

} // namespace

QByteArray bmpFile(const QImage& image) {
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const bool alpha = !indexed && image.hasAlphaChannel();
    const int bitsPerPixel = indexed ? 8 : alpha ? 32 : 24;
    const QList<QRgb> colourTable = indexed ? image.colorTable() : QList<QRgb>{};
    const QByteArray rows = colourRows(indexed ? image
                                       : alpha ? image.convertToFormat(QImage::Format_ARGB32)
                                               : image.convertToFormat(QImage::Format_RGB32),
                                       bitsPerPixel);
    const quint32 headerSize = alpha ? kV4HeaderSize : kInfoHeaderSize;
    const quint32 pixelOffset = kFileHeaderSize + headerSize + quint32(colourTable.size()) * 4;

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(pixelOffset + rows.size()) << quint16(0) << quint16(0) << pixelOffset;
    writeInfoHeader(out, image.width(), image.height(), bitsPerPixel, quint32(rows.size()),
                    quint32(colourTable.size()), headerSize, alpha ? 3 /* BI_BITFIELDS */ : 0);
    if (alpha) {
        // The rest of a version 4 header: bit fields that name the alpha
        // byte, then the colour space.
        out << quint32(0x00ff0000) << quint32(0x0000ff00) << quint32(0x000000ff)
            << quint32(0xff000000);
        out << quint32(0x73524742);  // LCS_sRGB
        for (int i = 0; i < 12; ++i) // colour space end points and gammas, unused for sRGB
            out << quint32(0);
    }
    writeColourTable(out, colourTable);
    out.writeRawData(rows.constData(), int(rows.size()));
    return file;
}

QByteArray icoFile(std::span<const IconImage> images) {
    constexpr quint32 kDirectoryHeaderSize = 6;
    constexpr quint32 kDirectoryEntrySize = 16;

    QList<QByteArray> dibs;
    for (const IconImage& icon : images)
        dibs.append(iconDib(icon));

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) /* icon */ << quint16(images.size());

    quint32 offset = kDirectoryHeaderSize + kDirectoryEntrySize * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& icon = images[i];
        // A byte of 0 means 256 for the width and height, and "no palette
        // limit" for the colour count, which is what 8-bit images state too.
        const auto sizeByte = [](int n) { return quint8(n >= 256 ? 0 : n); };
        out << sizeByte(icon.picture.width()) << sizeByte(icon.picture.height()) << quint8(0)
            << quint8(0) << quint16(1) << quint16(icon.bitsPerPixel)
            << quint32(dibs[qsizetype(i)].size()) << offset;
        offset += quint32(dibs[qsizetype(i)].size());
    }
    for (const QByteArray& dib : dibs)
        out.writeRawData(dib.constData(), int(dib.size()));
    return file;
}

} // namespace hueloom::resources::generator
