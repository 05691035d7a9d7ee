#include "name_picture.h"

#include "game_text/console_picture.h"
#include "game_text/findings.h"
#include "game_text/icons.h"
#include "game_text/other_players.h"
#include "resources/pictures.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>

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

// Smaller than the name, so the sentence fits the narrowest window whole.
QFont noNameFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

QColor toQColor(game_text::Rgb colour) {
    return QColor::fromRgbF(colour.r, colour.g, colour.b);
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

// The text with each tab as blanks: one, where the game draws its font's
// own glyph for it (a font of the system has none), or up to the next
// multiple of kConsoleTabColumns columns in the console, from the column
// the text starts at.
QString withTabsAsBlanks(const QString& text, DrawnLine::Tabs tabs, int column) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        if (character != u'\t') {
            shown.append(character);
            ++column;
            continue;
        }
        const int blanks =
            tabs == DrawnLine::Tabs::AsBlank
                ? 1
                : game_text::kConsoleTabColumns - column % game_text::kConsoleTabColumns;
        shown.append(QString(blanks, u' '));
        column += blanks;
    }
    return shown;
}

} // namespace

QString weaponPicturePath(int weapon) {
    if (weapon >= 1 && weapon <= 8)
        return resources::iconPicturePath(weapon - 1);
    if (weapon == 0)
        return resources::iconPicturePath(8);
    return resources::gameIconPath(weapon);
}

QPixmap iconPicture(const QString& key, qreal height) {
    // A name may show the same few icons many times over.
    static QHash<std::pair<QString, qreal>, QPixmap> cache;
    const std::pair cacheKey(key, height);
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

DrawnLine::DrawnLine(std::vector<Piece> pieces, const QFont& font, const DrawnLine* previous,
                     Tabs tabs)
    : m_pieces(std::move(pieces))
    , m_font(font) {
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    m_capHeight = metrics.capHeight();
    // The game sets each character at its own advance, without kerning or
    // ligatures, and so does the font here: a run is as wide as its
    // characters' advances together, with no need to shape it. The game
    // has 256 characters at most, so the advances are few and kept for the
    // next line in the same font (the name one keystroke later).
    if (previous && previous->m_font == m_font)
        m_advances = previous->m_advances;
    const auto advance = [&](QChar character) {
        auto known = m_advances.constFind(character);
        if (known == m_advances.constEnd())
            known = m_advances.insert(character, metrics.horizontalAdvance(character));
        return *known;
    };
    qreal left = 0;
    int column = 0; // characters since the line's start, for the console's tabs
    m_placed.reserve(m_pieces.size());
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        Placed placed;
        placed.left = left;
        placed.piece = i;
        if (piece.kind == Piece::Kind::Text) {
            // A font of the system would take a tab to its own tab stops:
            // it is drawn as blanks by the rule of the line's place.
            if (piece.text.contains(u'\t'))
                placed.shown = withTabsAsBlanks(piece.text, tabs, column);
            const QString& shown = placed.shown.isNull() ? piece.text : placed.shown;
            for (const QChar character : shown)
                placed.width += advance(character);
            column += int(shown.size());
        } else {
            placed.picture = iconPicture(piece.text, m_capHeight);
            // A mod's own icon has no picture of ours: a marker with its key.
            if (placed.picture.isNull())
                placed.picture = keyMarker(piece.text, m_capHeight);
            placed.width = placed.picture.isNull() ? 0 : placed.picture.width() + 2;
        }
        left += placed.width;
        m_placed.push_back(std::move(placed));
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
            painter.drawText(QPointF(x, baseline),
                             placed->shown.isNull() ? piece.text : placed->shown);
        } else if (!placed->picture.isNull()) {
            painter.drawPixmap(QPointF(x + 1, baseline - placed->picture.height()),
                               placed->picture);
        }
    }
}

NamePicture::NamePicture(const std::optional<QString>& name, Parts parts,
                         const NamePicture* previous, const game_text::IconTest& drawsIcon)
    : NamePicture(name ? std::optional(game_text::EncodedName(*name)) : std::nullopt, parts,
                  previous, drawsIcon) {}

NamePicture::NamePicture(const std::optional<game_text::EncodedName>& name, Parts parts,
                         const NamePicture* previous, const game_text::IconTest& drawsIcon)
    : NamePicture(name ? &*name : nullptr, parts, previous, drawsIcon) {}

NamePicture::NamePicture(const game_text::EncodedName* name, Parts parts,
                         const NamePicture* previous, const game_text::IconTest& drawsIcon) {
    const QFont game = gameFont();
    const QFont console = consoleFont();
    const bool withGame = parts != Parts::ConsoleOnly;
    const bool withConsole = parts != Parts::GameOnly;
    m_gameHeight = withGame ? QFontMetricsF(game).height() + 2 * kPanelPadding : 0;
    m_noName = !name && withGame;
    const DrawnLine* previousGame = previous && previous->m_game ? &*previous->m_game : nullptr;
    if (name && withGame) {
        m_game.emplace(
            game_text::drawnPieces(*name, game_text::Surface::Game, game_text::kWhite, drawsIcon),
            game, previousGame, DrawnLine::Tabs::AsBlank);
        // Servers count a name's bytes up to its first NUL or byte 255.
        QByteArrayView read = QByteArrayView(name->bytes()).first(name->readLength());
        if (const qsizetype end = read.indexOf('\xFF'); end >= 0)
            read = read.first(end);
        if (read.size() > game_text::kMaxServerNameBytes) {
            const game_text::EncodedName kept = game_text::EncodedName::fromBytes(
                name->bytes().left(game_text::kMaxServerNameBytes));
            const DrawnLine keptLine(game_text::drawnPieces(kept, game_text::Surface::Game,
                                                            game_text::kWhite, drawsIcon),
                                     game, &*m_game, DrawnLine::Tabs::AsBlank);
            m_cut = kPanelPadding + keptLine.size().width();
        }
    }
    if (name && withConsole)
        m_console.emplace(game_text::drawnPieces(*name, game_text::Surface::Console), console,
                          previous && previous->m_console ? &*previous->m_console : nullptr,
                          DrawnLine::Tabs::ToConsoleColumns);
    const qreal consoleHeight =
        withConsole ? QFontMetricsF(console).height() + 2 * kConsolePadding : 0;
    qreal width = 0;
    if (m_game)
        width = m_game->size().width() + 2 * kPanelPadding;
    if (m_console)
        width = std::max(width, m_console->size().width() + 2 * kConsolePadding);
    if (m_noName)
        width = QFontMetricsF(noNameFont()).horizontalAdvance(noNameText()) + 2 * kPanelPadding;
    // Whole pixels, so a picture drawn larger is exactly that much larger.
    m_size = {std::ceil(std::max(width, 120.0)), std::ceil(m_gameHeight + consoleHeight)};
}

const std::vector<game_text::Piece>& NamePicture::gamePieces() const {
    static const std::vector<game_text::Piece> kNone;
    return m_game ? m_game->pieces() : kNone;
}

const std::vector<game_text::Piece>& NamePicture::consolePieces() const {
    static const std::vector<game_text::Piece> kNone;
    return m_console ? m_console->pieces() : kNone;
}

namespace {

// As the game sets text: each character at its advance, no kerning, no
// ligatures.
QFont characterByCharacter(QFont font) {
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

} // namespace

QFont NamePicture::gameFont() {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    font.setBold(true);
    font.setPixelSize(30);
    return characterByCharacter(font);
}

QFont NamePicture::consoleFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    return characterByCharacter(font);
}

QSizeF NamePicture::size() const {
    return m_size;
}

void NamePicture::paint(QPainter& painter, const QRectF& clip, qreal width) const {
    QSizeF whole = size();
    whole.setWidth(std::max(whole.width(), width));
    const QRectF gamePanel(0, 0, whole.width(), m_gameHeight);
    painter.fillRect(gamePanel, QColor::fromRgb(kPanelColour));
    painter.fillRect(QRectF(0, m_gameHeight, whole.width(), whole.height() - m_gameHeight),
                     QColor::fromRgb(kConsoleColour));
    if (m_noName) {
        painter.setFont(noNameFont());
        painter.setPen(QColor::fromRgb(kNoNameColour));
        painter.drawText(gamePanel.adjusted(kPanelPadding, 0, 0, 0), Qt::AlignVCenter,
                         noNameText());
    }
    if (m_game)
        m_game->paint(painter, QPointF(kPanelPadding, kPanelPadding), clip);
    if (m_console)
        m_console->paint(painter, QPointF(kConsolePadding, m_gameHeight + kConsolePadding), clip);
    if (m_cut && *m_cut <= clip.right()) {
        // What servers drop, dimmed, behind a mark that says so.
        const qreal x = *m_cut;
        painter.fillRect(QRectF(x, 0, whole.width() - x, m_gameHeight), QColor(16, 20, 24, 170));
        painter.setPen(QPen(QColor(255, 96, 64), 2, Qt::DashLine));
        painter.drawLine(QPointF(x, 2), QPointF(x, m_gameHeight - 2));
        QFont font = noNameFont();
        font.setPixelSize(11);
        painter.setFont(font);
        painter.drawText(QRectF(x + 4, 1, 200, 14), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("servers cut here"));
    }
}

QImage renderNamePicture(const QString& name, int scale) {
    return renderNamePicture(NamePicture(name), scale);
}

bool withinPictureBound(QSizeF size) {
    return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide &&
           size.width() * size.height() <= qreal(kMaxPicturePixels);
}

QImage renderNamePicture(const NamePicture& picture, int scale) {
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
