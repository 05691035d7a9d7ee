#include "tga.h"

#include "budget.h"
#include "writers_p.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;

constexpr int kHeaderSize = 18;

enum ImageType : unsigned char {
    kTrueColour = 2,
    kGrey = 3,
    kRunLengthTrueColour = 10,
    kRunLengthGrey = 11,
};

unsigned little16(const unsigned char* bytes) {
    return unsigned(bytes[0]) | unsigned(bytes[1]) << 8;
}

} // namespace

QSize tgaSize(QByteArrayView bytes) {
    if (bytes.size() < kHeaderSize)
        return {};
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    return QSize(int(little16(header + 12)), int(little16(header + 14)));
}

QImage readTga(QByteArrayView bytes, QString* problem, const ReadCheck& check) {
    const auto fail = [&](const QString& why) {
        if (problem)
            *problem = why;
        return QImage();
    };
    if (bytes.size() < kHeaderSize)
        return fail(u"not a TGA picture: %1 bytes, shorter than its header"_s.arg(bytes.size()));
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned idLength = header[0];
    const unsigned colourMapType = header[1];
    const unsigned type = header[2];
    const unsigned colourMapLength = little16(header + 5);
    const unsigned colourMapBits = header[7];
    const int width = int(little16(header + 12));
    const int height = int(little16(header + 14));
    const unsigned bits = header[16];
    const unsigned descriptor = header[17];

    const bool grey = type == kGrey || type == kRunLengthGrey;
    const bool runLength = type == kRunLengthTrueColour || type == kRunLengthGrey;
    if (type != kTrueColour && type != kGrey && !runLength)
        return fail(u"a TGA picture of type %1; the game reads types 2, 3, 10 and 11"_s.arg(type));
    if (grey ? bits != 8 : bits != 24 && bits != 32)
        return fail(u"a TGA picture of %1 bits a pixel; the game reads %2"_s.arg(bits).arg(
            grey ? u"8 for grey"_s : u"24 or 32"_s));
    if (width <= 0 || height <= 0 || width > kMaxTgaSide || height > kMaxTgaSide)
        return fail(u"a TGA picture of impossible dimensions %1 × %2"_s.arg(width).arg(height));
    // Checked before anything is decoded: a run-length file of a few
    // kilobytes can claim a picture of hundreds of megabytes.
    if (qint64(width) * height > budget::kPicturePixels)
        return fail(
            u"a TGA picture of %1 × %2, more pixels than the %3 a picture may have"_s.arg(width)
                .arg(height)
                .arg(budget::kPicturePixels));

    // The picture's id and a colour map (unused by true colour) come first.
    qsizetype at = kHeaderSize + qsizetype(idLength);
    if (colourMapType == 1)
        at += qsizetype(colourMapLength) * qsizetype((colourMapBits + 7) / 8);
    const int pixelBytes = int(bits / 8);
    const qsizetype pixels = qsizetype(width) * height;
    const qsizetype end = bytes.size();
    if (!runLength && end - std::min(at, end) < pixels * pixelBytes)
        return fail(
            u"a TGA picture cut short: %1 × %2 needs %3 bytes of pixels, it has %4"_s.arg(width)
                .arg(height)
                .arg(pixels * pixelBytes)
                .arg(std::max<qsizetype>(0, end - at)));

    // A run packet is a byte and at least one pixel's bytes for at most 128
    // pixels: fewer bytes cannot fill the picture, so none is allocated.
    const qsizetype packets = (end - std::min(at, end)) / (1 + pixelBytes);
    if (runLength && packets * 128 < pixels)
        return fail(u"a run-length TGA picture cut short: %1 × %2 needs at least %3 bytes of "
                    u"runs, it has %4"_s.arg(width)
                        .arg(height)
                        .arg((pixels + 127) / 128 * (1 + pixelBytes))
                        .arg(std::max<qsizetype>(0, end - at)));
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return fail(u"a TGA picture of %1 × %2 is too large to hold"_s.arg(width).arg(height));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto pixelAt = [&](qsizetype offset) -> QRgb {
        const unsigned char* p = data + offset;
        if (grey)
            return qRgb(p[0], p[0], p[0]);
        return qRgba(p[2], p[1], p[0], pixelBytes == 4 ? p[3] : 255);
    };
    const bool fromTop = descriptor & 0x20;
    const bool fromRight = descriptor & 0x10;
    // Row pointers taken once: QImage::scanLine checks for sharing each call.
    std::vector<QRgb*> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] =
            reinterpret_cast<QRgb*>(image.scanLine(fromTop ? y : height - 1 - y));
    const auto store = [&](qsizetype index, QRgb colour) {
        const auto x = std::size_t(index % width);
        rows[std::size_t(index / width)][fromRight ? std::size_t(width) - 1 - x : x] = colour;
    };

    // Asked as the pixels are decoded, by the bytes of picture made.
    ReadPace pace(&check);
    const auto stopped = [&](qsizetype done) {
        return fail(
            u"a TGA picture not decoded to its end: stopped after %1 of %2 pixels"_s.arg(done).arg(
                pixels));
    };
    if (!runLength) {
        constexpr qsizetype kUnitPixels = kReadUnit / 4;
        for (qsizetype i = 0; i < pixels;) {
            if (!pace.at(i * 4))
                return stopped(i);
            for (const qsizetype unitEnd = std::min(pixels, i + kUnitPixels); i < unitEnd; ++i)
                store(i, pixelAt(at + i * pixelBytes));
        }
        return image;
    }
    qsizetype i = 0;
    while (i < pixels) {
        // A packet makes at most 128 pixels.
        if (!pace.at(i * 4))
            return stopped(i);
        if (at >= end)
            return fail(
                u"a run-length TGA picture cut short after %1 of %2 pixels"_s.arg(i).arg(pixels));
        const unsigned packet = data[at++];
        const qsizetype count = qsizetype(packet & 0x7f) + 1;
        if (i + count > pixels)
            return fail(u"a run-length TGA picture whose runs go past its %1 pixels"_s.arg(pixels));
        if (packet & 0x80) {
            if (end - at < pixelBytes)
                return fail(
                    u"a run-length TGA picture cut short after %1 of %2 pixels"_s.arg(i).arg(
                        pixels));
            const QRgb colour = pixelAt(at);
            at += pixelBytes;
            for (qsizetype k = 0; k < count; ++k)
                store(i++, colour);
        } else {
            if (end - at < count * pixelBytes)
                return fail(
                    u"a run-length TGA picture cut short after %1 of %2 pixels"_s.arg(i).arg(
                        pixels));
            for (qsizetype k = 0; k < count; ++k, at += pixelBytes)
                store(i++, pixelAt(at));
        }
    }
    return image;
}

QByteArray writeTga(const QImage& source, bool runLength) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes(kHeaderSize, '\0');
    bytes[2] = char(runLength ? kRunLengthTrueColour : kTrueColour);
    bytes[12] = char(image.width() & 0xff);
    bytes[13] = char(image.width() >> 8);
    bytes[14] = char(image.height() & 0xff);
    bytes[15] = char(image.height() >> 8);
    bytes[16] = 32;
    bytes[17] = char(0x20 | 8); // from the top, 8 bits of alpha
    const auto append = [&](QRgb colour) {
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append(char(qAlpha(colour)));
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            if (!runLength) {
                append(line[x++]);
                continue;
            }
            // Runs stay within a line, as most writers keep them.
            int run = 1;
            while (x + run < image.width() && run < 128 && line[x + run] == line[x])
                ++run;
            bytes.append(char(0x80 | (run - 1)));
            append(line[x]);
            x += run;
        }
    }
    return bytes;
}

} // namespace hueloom::game_fonts
