// Drawing a name as the game draws it, against the floor of drawing its
// text at all. Ours reads the pieces from the codes, lays them out and
// paints the name's panel and the console's line below it, as the preview
// window does; the floor is QPainter drawing the same visible characters
// plainly, in the game's font and one colour, onto an image of the same
// size. Both run in this one process, alternating; prints one line per side
// with the median in milliseconds.
//
//   bench_render <name length> <repetitions>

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

namespace {

// As wide as the preview shows a name; a longer one is clipped, as it is
// there.
constexpr int kImageWidth = 1200;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void drawOurs(const QString& name, QImage& image) {
    const NamePicture picture(name);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.paint(painter, QRectF(QPointF(), image.size()), image.width());
}

void drawFloor(const QString& visible, const QFont& font, QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(image.rect(), QColor::fromRgb(hueloom::ingame_preview::kPanelColour));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(12, 12 + QFontMetricsF(font).ascent()), visible);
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
    QString visible;
    for (const hueloom::game_text::Piece& piece : whole.gamePieces()) {
        if (piece.kind == hueloom::game_text::Piece::Kind::Text)
            visible += piece.text;
    }
    const QFont font = NamePicture::gameFont();
    const QSize size(kImageWidth, int(whole.size().height()));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);

    // A short name is drawn many times over, so each sample is long enough
    // to time.
    const int rounds = int(std::max<qsizetype>(1, 20'000 / std::max<qsizetype>(1, length)));
    drawOurs(name, image);
    drawFloor(visible, font, image);
    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (int round = 0; round < rounds; ++round)
            drawFloor(visible, font, image);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);

        timer.restart();
        for (int round = 0; round < rounds; ++round)
            drawOurs(name, image);
        ours.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);
    }
    std::printf("hueloom %.4f\nfloor %.4f\n", median(ours), median(floor));
    return 0;
}
