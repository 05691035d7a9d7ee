#include "font_file.h"

#include "writers_p.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;

// No font of the game's comes near: a glyph or a line of 4096 units.
constexpr float kLargest = 4096;
// Rounding in the tools that wrote the files puts corners a hair outside.
constexpr float kPageSlack = 1.0f / 4096;

float floatAt(const char* data, int index) {
    const quint32 bits = qFromLittleEndian<quint32>(data + 4 * index);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putFloat(QByteArray& bytes, float value) {
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char out[4];
    qToLittleEndian(bits, out);
    bytes.append(out, 4);
}

QString glyphName(int byte) {
    if (byte > 32 && byte < 127)
        return u"glyph %1 (\u201C%2\u201D)"_s.arg(byte).arg(QChar(byte));
    return u"glyph %1"_s.arg(byte);
}

} // namespace

std::optional<FontMetrics> parseFontdat(QByteArrayView bytes, QString* problem) {
    const auto fail = [&](const QString& why) -> std::optional<FontMetrics> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (bytes.size() != kFontdatBytes)
        return fail(u"%1 bytes, not the %2 of a font file"_s.arg(bytes.size()).arg(kFontdatBytes));
    FontMetrics metrics;
    const char* data = bytes.data();
    for (int byte = 0; byte < 256; ++byte) {
        float values[9];
        for (int k = 0; k < 9; ++k) {
            values[k] = floatAt(data, byte * 9 + k);
            if (!std::isfinite(values[k]))
                return fail(u"%1 has a value that is not a number"_s.arg(glyphName(byte)));
            if (std::fabs(values[k]) > kLargest)
                return fail(u"%1 has a value of %2, beyond any font's"_s.arg(glyphName(byte))
                                .arg(double(values[k])));
        }
        Glyph& glyph = metrics.glyphs[std::size_t(byte)];
        glyph = {values[0], values[1], values[2], values[3], values[4],
                 values[5], values[6], values[7], values[8]};
        if (glyph.width < 0 || glyph.height < 0)
            return fail(u"%1 has a size below zero"_s.arg(glyphName(byte)));
        for (const float corner : {glyph.s1, glyph.t1, glyph.s2, glyph.t2}) {
            if (corner < -kPageSlack || corner > 1 + kPageSlack)
                return fail(u"%1 has corners off the page (%2, %3 to %4, %5)"_s.arg(glyphName(byte))
                                .arg(double(glyph.s1))
                                .arg(double(glyph.t1))
                                .arg(double(glyph.s2))
                                .arg(double(glyph.t2)));
        }
    }
    const int tail = 256 * 9;
    float values[4];
    for (int k = 0; k < 4; ++k) {
        values[k] = floatAt(data, tail + k);
        if (!std::isfinite(values[k]) || std::fabs(values[k]) > kLargest)
            return fail(u"the font's size or line height is not a usable number"_s);
    }
    metrics.pointSize = values[0];
    metrics.lineHeight = values[1];
    metrics.ascent = values[2];
    metrics.descent = values[3];
    if (metrics.pointSize < 1 || metrics.pointSize > 256)
        return fail(u"a point size of %1, not a font's"_s.arg(double(metrics.pointSize)));
    return metrics;
}

QByteArray writeFontdat(const FontMetrics& metrics) {
    QByteArray bytes;
    bytes.reserve(kFontdatBytes);
    for (const Glyph& glyph : metrics.glyphs) {
        for (const float value : {glyph.width, glyph.height, glyph.advance, glyph.left, glyph.top,
                                  glyph.s1, glyph.t1, glyph.s2, glyph.t2})
            putFloat(bytes, value);
    }
    for (const float value :
         {metrics.pointSize, metrics.lineHeight, metrics.ascent, metrics.descent})
        putFloat(bytes, value);
    bytes.append(4, '\0');
    return bytes;
}

int pointSizeForScale(float scale, SizeLimits limits) {
    if (scale <= limits.small)
        return 12;
    if (scale <= limits.medium)
        return 24;
    return 48;
}

} // namespace hueloom::game_fonts
