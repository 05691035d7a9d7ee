#include "stand_in_font_p.h"

#include "game_fonts/game_icons.h"
#include "game_text/icons.h"
#include "game_text/windows_1252.h"
#include "name_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace hueloom::ingame_preview {

namespace {
using namespace Qt::StringLiterals;
using game_fonts::FontFace;
using game_fonts::Glyph;
} // namespace

std::shared_ptr<const FontFace> makeStandInFace(const QString& family, int pointSize, bool bold) {
    QFont font(family);
    font.setFamilies({family, u"DejaVu Sans"_s});
    font.setBold(bold);
    font.setPixelSize(pointSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetricsF metrics(font);
    const int cell = int(std::ceil(pointSize * 1.8));
    const int side = cell * 16;
    QImage page(side, side, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    auto face = std::make_shared<FontFace>();
    face->name = family;
    face->pointSize = pointSize;
    face->metrics.pointSize = float(face->pointSize);
    face->metrics.ascent = float(metrics.ascent());
    face->metrics.descent = float(metrics.descent());
    face->metrics.lineHeight = float(metrics.height());
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int byte = 32; byte < 256; ++byte) {
        const QChar character = game_text::characterOf(static_cast<unsigned char>(byte));
        const int x = byte % 16 * cell;
        const int y = byte / 16 * cell;
        Glyph& glyph = face->metrics.glyphs[std::size_t(byte)];
        const QRectF bounds = metrics.boundingRect(character);
        const int left = int(std::floor(bounds.left()));
        const int top = int(std::floor(bounds.top()));
        const int width = std::min(cell, int(std::ceil(bounds.right())) - left + 1);
        const int height = std::min(cell, int(std::ceil(bounds.bottom())) - top + 1);
        glyph.advance = float(metrics.horizontalAdvance(character));
        if (character.isSpace() || bounds.isEmpty())
            continue;
        glyph.width = float(width);
        glyph.height = float(height);
        glyph.left = float(left);
        glyph.top = float(-top - 1);
        glyph.s1 = float(x) / float(side);
        glyph.t1 = float(y) / float(side);
        glyph.s2 = float(x + width) / float(side);
        glyph.t2 = float(y + height) / float(side);
        painter.drawText(QPointF(x - left, y - top), QString(character));
    }
    painter.end();
    face->alpha = page.convertToFormat(QImage::Format_Alpha8);
    face->origin = u"the stand-in font"_s;
    return face;
}

QImage makeStandInConsole() {
    constexpr int kCellWidth = 8;
    constexpr int kCellHeight = 16;
    QImage page(16 * kCellWidth, 16 * kCellHeight, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    QFont font(u"DejaVu Sans Mono"_s);
    font.setPixelSize(kCellHeight - 3);
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int byte = 33; byte < 256; ++byte) {
        const QChar character = game_text::characterOf(static_cast<unsigned char>(byte));
        painter.drawText(
            QRectF(byte % 16 * kCellWidth, byte / 16 * kCellHeight, kCellWidth, kCellHeight),
            Qt::AlignCenter, QString(character));
    }
    return page;
}

QImage makeStandInIcon(const QString& code, int height) {
    // The game's pictures are white shapes, coloured when drawn; the
    // stand-in is one too, of the game's picture's proportions.
    const game_fonts::ShippedIcon* shipped = game_fonts::shippedIcon(code);
    const QSize size = shipped ? shipped->size : QSize(1, 1);
    const QRgb colour = shipped ? shipped->picture : QRgb(0xffffffff);
    const int width = std::max(1, int(std::lround(double(height) * size.width() / size.height())));
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const game_text::IconKind kind = game_text::iconKind(code);
    QImage drawing;
    if (kind.type == game_text::IconType::Weapon)
        drawing = QImage(weaponPicturePath(kind.weaponNumber));
    if (!drawing.isNull()) {
        // A weapon's button picture, light on black, as a shape: its
        // brightness is the shape's coverage.
        drawing = drawing.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
        const int left = (width - drawing.width()) / 2;
        const int top = (height - drawing.height()) / 2;
        for (int y = 0; y < drawing.height(); ++y) {
            for (int x = 0; x < drawing.width(); ++x) {
                const QRgb pixel = drawing.pixel(x, y);
                const int light = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                const int alpha = std::min(255, 2 * light) * qAlpha(pixel) / 255;
                picture.setPixel(left + x, top + y,
                                 qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha));
            }
        }
        return picture;
    }
    // Else a ring with the key in it.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = std::max(1.0, height / 10.0);
    painter.setPen(QPen(QColor::fromRgba(colour), line));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring =
        QRectF(0, 0, width, height).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.drawRoundedRect(ring, height / 5.0, height / 5.0);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(std::max(5, height * 2 / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, code);
    return picture;
}

const FontFace& StandInCache::face(const QString& family, int pointSize, bool bold) {
    const QMutexLocker lock(&m_mutex);
    const auto key = std::make_tuple(family, pointSize, bold);
    if (const auto found = m_faces.find(key); found != m_faces.end())
        return *found->second;
    return *m_faces.emplace(key, makeStandInFace(family, pointSize, bold)).first->second;
}

QImage StandInCache::consoleCharacters() {
    const QMutexLocker lock(&m_mutex);
    if (m_console.isNull())
        m_console = makeStandInConsole();
    return m_console;
}

QImage StandInCache::icon(const QString& code, int height) {
    const QMutexLocker lock(&m_mutex);
    const std::pair key(code, height);
    if (const auto found = m_icons.constFind(key); found != m_icons.constEnd())
        return *found;
    const QImage picture = makeStandInIcon(code, height);
    const qint64 pixels = qint64(picture.width()) * picture.height();
    if (m_icons.size() >= kMaxIcons || m_iconPixels + pixels > kMaxIconPixels) {
        m_icons.clear();
        m_iconPixels = 0;
    }
    m_icons.insert(key, picture);
    m_iconPixels += pixels;
    return picture;
}

} // namespace hueloom::ingame_preview
