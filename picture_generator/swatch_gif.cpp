#include "swatch_gif.h"

#include "custom_colours/swatch_codes.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>

#include <array>
#include <cmath>
#include <vector>

namespace hueloom::resources::generator {

namespace {

constexpr int kMaxLzwBits = 12;

// Packs codes least significant bit first, as GIF wants.
class BitWriter {
public:
    void write(int code, int bits) {
        m_buffer |= quint32(code) << m_used;
        m_used += bits;
        while (m_used >= 8) {
            m_bytes.append(char(m_buffer & 0xff));
            m_buffer >>= 8;
            m_used -= 8;
        }
    }

    QByteArray finish() {
        if (m_used > 0)
            m_bytes.append(char(m_buffer & 0xff));
        m_buffer = 0;
        m_used = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_used = 0;
};

// Variable-width LZW as GIF decoders expect: clear code first, the code width
// grows once the newest table entry needs another bit, end code last.
QByteArray lzwEncode(const std::vector<quint8>& pixels, int minimumCodeSize) {
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    BitWriter out;
    int codeSize = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    QHash<quint32, int> table; // (prefix code << 8 | pixel) -> code

    out.write(clearCode, codeSize);
    if (pixels.empty()) {
        out.write(endCode, codeSize);
        return out.finish();
    }

    int prefix = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const quint32 key = quint32(prefix) << 8 | pixels[i];
        const auto found = table.constFind(key);
        if (found != table.cend()) {
            prefix = found.value();
            continue;
        }
        out.write(prefix, codeSize);
        if (nextCode < (1 << kMaxLzwBits)) {
            const int added = nextCode++;
            table.insert(key, added);
            if (added == (1 << codeSize) && codeSize < kMaxLzwBits)
                ++codeSize;
        } else {
            out.write(clearCode, codeSize);
            table.clear();
            codeSize = minimumCodeSize + 1;
            nextCode = endCode + 1;
        }
        prefix = pixels[i];
    }
    out.write(prefix, codeSize);
    out.write(endCode, codeSize);
    return out.finish();
}

} // namespace

QRgb swatchColour(int index) {
    // The colours come from the window's own code table, so a swatch always
    // shows the colour of the code it appends.
    return QRgb(0xFF000000u | custom_colours::swatchColour(index));
}

QByteArray swatchGif(QRgb colour) {
    constexpr int kMinimumCodeSize = 2; // GIF's smallest, even for two colours
    const std::vector<quint8> pixels(kSwatchSide * kSwatchSide, 0);
    const QByteArray data = lzwEncode(pixels, kMinimumCodeSize);

    QByteArray gif;
    QDataStream out(&gif, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("GIF89a", 6);

    // Logical screen: global table present, 8 bits of colour resolution,
    // table of 2 entries (size field 0).
    out << quint16(kSwatchSide) << quint16(kSwatchSide) << quint8(0xf0) << quint8(0) << quint8(0);
    out << quint8(qRed(colour)) << quint8(qGreen(colour)) << quint8(qBlue(colour));
    out << quint8(0) << quint8(0) << quint8(0);

    // Graphic control extension: no disposal, no delay, no transparent colour.
    out << quint8(0x21) << quint8(0xf9) << quint8(4) << quint8(0) << quint16(0) << quint8(0)
        << quint8(0);

    // Image descriptor: whole screen, no local table, not interlaced.
    out << quint8(0x2c) << quint16(0) << quint16(0) << quint16(kSwatchSide) << quint16(kSwatchSide)
        << quint8(0);

    out << quint8(kMinimumCodeSize);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out << quint8(block.size());
        out.writeRawData(block.constData(), int(block.size()));
    }
    out << quint8(0) << quint8(0x3b);
    return gif;
}

} // namespace hueloom::resources::generator
