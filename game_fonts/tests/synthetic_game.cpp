#include "synthetic_game_p.h"

#include "game_fonts/tga.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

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

bool writeArchive(const QString& path, const Entries& entries, bool deflate) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, data] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0,
                       deflate ? Z_DEFLATED : 0, deflate ? 6 : 0))
            return false;
        if (file.write(data) != data.size())
            return false;
        file.close();
        if (file.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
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

} // namespace hueloom::game_fonts::synthetic
