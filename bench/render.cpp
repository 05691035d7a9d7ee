// Drawing a name as the game draws it, against the floor of drawing its
// text at all. Ours reads the pieces from the codes, lays them out and
// paints the name's panel and the console's line below it, as the preview
// window does; the floor is QPainter drawing the same visible characters
// plainly, each line in its font and one colour, onto an image of the same
// size. Both run in this one process, alternating; prints one line per side
// with the median in milliseconds.
//
//   bench_render <name length> <repetitions>

#include "measure.h"
#include "names.h"

#include "ingame_preview/name_picture.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using hueloom::ingame_preview::NamePicture;

using hueloom::bench::median;

namespace {

// As wide as the preview shows a name; a longer one is clipped, as it is
// there.
constexpr int kImageWidth = 1200;

void drawOurs(const QString& name, QImage& image) {
    const NamePicture picture(name);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.paint(painter, QRectF(QPointF(), image.size()), image.width());
}

// The text of the pieces, as one plain string.
QString visibleText(const std::vector<hueloom::game_text::Piece>& pieces) {
    QString visible;
    for (const hueloom::game_text::Piece& piece : pieces) {
        if (piece.kind == hueloom::game_text::Piece::Kind::Text)
            visible += piece.text;
    }
    return visible;
}

struct PlainLine {
    QString text;
    QFont font;
    QPointF baseline;
};

void drawFloor(const std::vector<PlainLine>& lines, QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(image.rect(), QColor::fromRgb(hueloom::ingame_preview::kPanelColour));
    painter.setPen(Qt::white);
    for (const PlainLine& line : lines) {
        painter.setFont(line.font);
        painter.drawText(line.baseline, line.text);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_render LENGTH REPETITIONS\n");
        return 2;
    }
    const qsizetype length = std::atoll(argv[1]);
    const int repetitions = std::atoi(argv[2]);
    QGuiApplication application(argc, argv);

    const QString name = hueloom::bench::mixedName(length);
    const NamePicture whole(name);
    // The picture's two lines: the name as the game draws it, and as its
    // console prints it, below.
    const QFont gameFont = NamePicture::gameFont();
    const QFont consoleFont = NamePicture::consoleFont();
    const qreal gameHeight = QFontMetricsF(gameFont).height() + 24;
    const std::vector<PlainLine> lines{
        {visibleText(whole.gamePieces()), gameFont,
         QPointF(12, 12 + QFontMetricsF(gameFont).ascent())},
        {visibleText(hueloom::game_text::drawnPieces(name, hueloom::game_text::Surface::Console)),
         consoleFont, QPointF(6, gameHeight + 6 + QFontMetricsF(consoleFont).ascent())},
    };
    const QSize size(kImageWidth, int(whole.size().height()));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);

    // A short name is drawn many times over, so each sample is long enough
    // to time.
    const int rounds = int(std::max<qsizetype>(1, 20'000 / std::max<qsizetype>(1, length)));
    drawOurs(name, image);
    drawFloor(lines, image);
    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (int round = 0; round < rounds; ++round)
            drawFloor(lines, image);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);

        timer.restart();
        for (int round = 0; round < rounds; ++round)
            drawOurs(name, image);
        ours.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);
    }
    std::printf("hueloom %.4f\nfloor %.4f\n", median(ours), median(floor));
    return 0;
}
