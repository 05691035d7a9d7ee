#pragma once

// The name drawn as the game draws it: on a dark panel like the game's
// scoreboard, in a bold narrow face, icons inline at the height of a
// capital letter; and below, as the game's console prints it. The preview
// window and the command line's pictures both draw through this.

#include "game_text/drawn_text.h"
#include "game_text/encoded_name.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace hueloom::ingame_preview {

// One line of drawn pieces, laid out from the left at a baseline.
class DrawnLine {
public:
    // How a tab shows: as a blank (the game's line), or as blanks up to the
    // next multiple of 4 columns (its console).
    enum class Tabs { AsBlank, ToConsoleColumns };

    // A line laid out after another in the same font (the name one
    // keystroke ago) takes the advances of the characters it measured.
    DrawnLine(std::vector<game_text::Piece> pieces, const QFont& font,
              const DrawnLine* previous = nullptr, Tabs tabs = Tabs::AsBlank);

    QSizeF size() const { return m_size; }
    const std::vector<game_text::Piece>& pieces() const { return m_pieces; }
    // Draws the line with its top-left corner at the origin; pieces outside
    // the clip are skipped, so a long name costs only what shows.
    void paint(QPainter& painter, QPointF origin, const QRectF& clip) const;

private:
    struct Placed {
        qreal left = 0;
        qreal width = 0;
        std::size_t piece = 0;
        QPixmap picture; // an icon's
        QString shown;   // a text's characters as drawn, when not its own (tabs)
    };

    std::vector<game_text::Piece> m_pieces;
    std::vector<Placed> m_placed;
    QHash<QChar, qreal> m_advances;
    QFont m_font;
    qreal m_ascent = 0;
    qreal m_capHeight = 0;
    QSizeF m_size;
};

// The whole picture: the name's panel and the console's line.
class NamePicture {
public:
    enum class Parts { GameAndConsole, GameOnly, ConsoleOnly };

    // No name stands for a main window that is closed; the game's panel
    // says so, the console's line stays empty. A picture made before (of
    // the name as it was) spares measuring what the two share. A name
    // longer than servers keep shows where they cut it: a mark, and what
    // follows it dimmed. An icon code draws where drawsIcon says so (by
    // default, where the game's own files define it), and takes no room
    // elsewhere.
    explicit NamePicture(const std::optional<QString>& name, Parts parts = Parts::GameAndConsole,
                         const NamePicture* previous = nullptr,
                         const game_text::IconTest& drawsIcon = {});
    // The same for a name already in the game's bytes; nullptr for no name.
    explicit NamePicture(const game_text::EncodedName* name, Parts parts = Parts::GameAndConsole,
                         const NamePicture* previous = nullptr,
                         const game_text::IconTest& drawsIcon = {});

    // The pieces as the game draws them, and as its console prints them;
    // none without a name or that part.
    const std::vector<game_text::Piece>& gamePieces() const;
    const std::vector<game_text::Piece>& consolePieces() const;

    QSizeF size() const;
    // Draws the picture from the origin; the panels run the whole width
    // given, which may be more than the picture needs.
    void paint(QPainter& painter, const QRectF& clip, qreal width = 0) const;

    static QFont gameFont();
    static QFont consoleFont();

private:
    NamePicture(const std::optional<game_text::EncodedName>& name, Parts parts,
                const NamePicture* previous, const game_text::IconTest& drawsIcon);

    std::optional<DrawnLine> m_game;
    std::optional<DrawnLine> m_console;
    bool m_noName = false;
    qreal m_gameHeight = 0;
    // Where servers cut the name off, from the left of the game's line.
    std::optional<qreal> m_cut;
    QSizeF m_size;
};

// The picture at a whole-number scale, for a file.
QImage renderNamePicture(const QString& name, int scale);
QImage renderNamePicture(const NamePicture& picture, int scale);

// The largest picture drawn for a file: 32 768 pixels on a side and 64 Mi
// pixels (256 MiB in 32-bit colour) in all. A name drawn larger is refused
// before anything is drawn.
inline constexpr int kMaxPictureSide = 32768;
inline constexpr qint64 kMaxPicturePixels = qint64(64) * 1024 * 1024;
bool withinPictureBound(QSizeF size);

// The picture the game shows for an icon key, or a null pixmap when the
// game's files do not define it; keys without a picture of ours get a small
// marker with the key.
QPixmap iconPicture(const QString& key, qreal height);
// Our picture of a weapon's icon: the main window's button picture where it
// shows the same weapon; empty when there is none.
QString weaponPicturePath(int weapon);

// Panel colours, shared with the window around the pictures.
inline constexpr QRgb kPanelColour = 0xff101418;
inline constexpr QRgb kConsoleColour = 0xff05070a;

} // namespace hueloom::ingame_preview
