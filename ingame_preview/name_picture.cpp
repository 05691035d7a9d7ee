#include "name_picture.h"

#include "game_text/icons.h"
#include "resources/pictures.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace hueloom::ingame_preview {

namespace {

using game_text::Piece;

constexpr qreal kPanelPadding = 12;
constexpr qreal kConsolePadding = 6;
constexpr QRgb kNoNameColour = 0xff8a9099;

QString noNameText() {
    return QStringLiteral("(no name: the main window is closed)");
}

QColor toQColor(game_text::Rgb colour) {
    return QColor::fromRgbF(colour.r, colour.g, colour.b);
}

// The picture for a weapon's icon: the main window's button pictures where
// they show the same weapon.
QString weaponPicturePath(int weapon) {
    if (weapon >= 1 && weapon <= 8)
        return resources::iconPicturePath(weapon - 1);
    if (weapon == 0)
        return resources::iconPicturePath(8);
    return resources::gameIconPath(weapon);
}

// A neutral marker for an icon the game has but we have no picture of.
QPixmap keyMarker(const QString& key, qreal height) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(6, int(height * 0.45)));
    const qreal width = QFontMetricsF(font).horizontalAdvance(key) + height * 0.4;
    QPixmap marker(QSize(int(std::ceil(width)), int(std::ceil(height))));
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(170, 176, 186), 1));
    painter.setBrush(QColor(60, 66, 76));
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    painter.setFont(font);
    painter.setPen(QColor(225, 228, 233));
    painter.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, key);
    return marker;
}

} // namespace

QPixmap iconPicture(const QString& key, qreal height) {
    // A name may show the same few icons many times over.
    static QHash<QString, QPixmap> cache;
    const QString cacheKey = key + u'@' + QString::number(height);
    if (const auto found = cache.constFind(cacheKey); found != cache.constEnd())
        return *found;
    QPixmap picture;
    const game_text::IconKind kind = game_text::iconKind(key);
    if (kind.type == game_text::IconType::Weapon)
        picture = QPixmap(weaponPicturePath(kind.weaponNumber));
    if (!picture.isNull())
        picture = picture.scaledToHeight(std::max(1, qRound(height)), Qt::SmoothTransformation);
    else if (kind.type != game_text::IconType::Unknown)
        picture = keyMarker(key, height);
    cache.insert(cacheKey, picture);
    return picture;
}

DrawnLine::DrawnLine(std::vector<Piece> pieces, const QFont& font)
    : m_pieces(std::move(pieces))
    , m_font(font) {
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    m_capHeight = metrics.capHeight();
    qreal left = 0;
    m_placed.reserve(m_pieces.size());
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        qreal width = 0;
        if (piece.kind == Piece::Kind::Text) {
            width = metrics.horizontalAdvance(piece.text);
        } else {
            const QPixmap picture = iconPicture(piece.text, m_capHeight);
            width = picture.isNull() ? 0 : picture.width() + 2;
        }
        m_placed.push_back({left, width, i});
        left += width;
    }
    m_size = QSizeF(left, metrics.height());
}

void DrawnLine::paint(QPainter& painter, QPointF origin, const QRectF& clip) const {
    painter.setFont(m_font);
    const qreal baseline = origin.y() + m_ascent;
    // The pieces are in order from the left: find the first that shows.
    auto placed = std::ranges::lower_bound(m_placed, clip.left() - origin.x(), {},
                                           [](const Placed& p) { return p.left + p.width; });
    for (; placed != m_placed.end() && origin.x() + placed->left <= clip.right(); ++placed) {
        const Piece& piece = m_pieces[placed->piece];
        const qreal x = origin.x() + placed->left;
        if (piece.kind == Piece::Kind::Text) {
            painter.setPen(toQColor(piece.colour));
            painter.drawText(QPointF(x, baseline), piece.text);
        } else if (const QPixmap picture = iconPicture(piece.text, m_capHeight);
                   !picture.isNull()) {
            painter.drawPixmap(QPointF(x + 1, baseline - picture.height()), picture);
        }
    }
}

NamePicture::NamePicture(const std::optional<QString>& name, Parts parts) {
    if (!name)
        return;
    m_game.emplace(game_text::drawnPieces(*name, game_text::Surface::Game), gameFont());
    if (parts == Parts::GameAndConsole)
        m_console.emplace(game_text::drawnPieces(*name, game_text::Surface::Console),
                          consoleFont());
}

const std::vector<game_text::Piece>& NamePicture::gamePieces() const {
    static const std::vector<game_text::Piece> kNone;
    return m_game ? m_game->pieces() : kNone;
}

QFont NamePicture::gameFont() {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    font.setBold(true);
    font.setPixelSize(30);
    return font;
}

QFont NamePicture::consoleFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    return font;
}

QSizeF NamePicture::size() const {
    const qreal gameHeight = QFontMetricsF(gameFont()).height() + 2 * kPanelPadding;
    const qreal consoleHeight =
        m_console || !m_game ? QFontMetricsF(consoleFont()).height() + 2 * kConsolePadding : 0;
    const qreal width =
        m_game ? std::max(m_game->size().width() + 2 * kPanelPadding,
                          m_console ? m_console->size().width() + 2 * kConsolePadding : 0)
               : QFontMetricsF(gameFont()).horizontalAdvance(noNameText()) + 2 * kPanelPadding;
    // Whole pixels, so a picture drawn larger is exactly that much larger.
    return {std::ceil(std::max(width, 120.0)), std::ceil(gameHeight + consoleHeight)};
}

void NamePicture::paint(QPainter& painter, const QRectF& clip, qreal width) const {
    QSizeF whole = size();
    whole.setWidth(std::max(whole.width(), width));
    const qreal gameHeight = QFontMetricsF(gameFont()).height() + 2 * kPanelPadding;
    painter.fillRect(QRectF(0, 0, whole.width(), gameHeight), QColor::fromRgb(kPanelColour));
    painter.fillRect(QRectF(0, gameHeight, whole.width(), whole.height() - gameHeight),
                     QColor::fromRgb(kConsoleColour));
    if (!m_game) {
        painter.setFont(gameFont());
        painter.setPen(QColor::fromRgb(kNoNameColour));
        painter.drawText(QRectF(kPanelPadding, 0, whole.width(), gameHeight), Qt::AlignVCenter,
                         noNameText());
        return;
    }
    m_game->paint(painter, QPointF(kPanelPadding, kPanelPadding), clip);
    if (m_console)
        m_console->paint(painter, QPointF(kConsolePadding, gameHeight + kConsolePadding), clip);
}

QImage renderNamePicture(const QString& name, int scale) {
    const NamePicture picture(name);
    const QSize size = (picture.size() * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    picture.paint(painter, QRectF(QPointF(), picture.size()));
    return image;
}

} // namespace hueloom::ingame_preview
