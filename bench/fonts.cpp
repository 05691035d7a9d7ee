// The game's fonts: reading them from an installation, and drawing the
// name in every place with them.
//
//   bench_fonts make DIR
//       DIR/archives: 25 archives of 40 MB (400 entries of 100 kB each),
//       the fonts in the last, deflated; DIR/loose: the same font files as
//       loose files. Each has the player's Quake4Config.cfg.
//   bench_fonts load DIR REPETITIONS
//       Ours reads a font (the file and its page: the end of every archive,
//       the directories from the newest until the font is found, the two
//       entries) from DIR/archives; the floor reads the same two files from
//       DIR/loose, with no archive at all. Both parse the font and decode
//       its page; the player's icons are left out on both sides.
//   bench_fonts draw DIR LENGTH REPETITIONS
//       Ours draws every place for a name of LENGTH bytes in the fonts from
//       DIR/archives; the floor is QPainter drawing the same visible text
//       plainly, one line for each line ours draws, in one colour, onto an
//       image of the same size.
//   bench_fonts hostile DIR KIND REPETITIONS
//       Writes DIR/KIND, the hostile installation of the tests by its name
//       (huge-tga-256-lines, tall-w-fontdat, ...), and DIR/clean, the same
//       fonts alone. Ours loads the hostile one and draws every place from
//       it at --scale 8; the floor does the same with the clean one.
//   bench_fonts make-hostile DIR
//       Writes DIR/clean and every hostile installation, DIR/<name>, to run
//       the program on.
//   bench_fonts switch DIR REPETITIONS
//       Writes DIR/slow, the fonts beside 20 MiB of menus and materials that
//       a load reads to the end, and DIR/clean. In the preview's rows, the
//       floor chooses DIR/slow and times its load to its end; ours chooses
//       it, and half way through its load (by the load's own clock
//       readings) chooses DIR/clean, and times from that choice to the end
//       of the stopped load's reading.
// Prints one line per side with the median in milliseconds.

#include "measure.h"
#include "names.h"
#include "synthetic_game_p.h"

#include "game_fonts/installation.h"
#include "game_text/drawn_text.h"
#include "game_text/name_model.h"
#include "ingame_preview/game_folder_list.h"
#include "ingame_preview/game_font_source.h"
#include "ingame_preview/place_picture.h"
#include "ingame_preview/place_rows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
namespace synthetic = hueloom::game_fonts::synthetic;
using hueloom::ingame_preview::Place;

using hueloom::bench::median;

namespace {

constexpr int kArchives = 25;
constexpr int kEntriesPerArchive = 400;
constexpr int kEntryBytes = 100'000;

synthetic::BlockFont benchFont(int pointSize) {
    synthetic::BlockFont font;
    font.pointSize = pointSize;
    font.widths = {{' ', 0}, {'i', 1}, {'l', 1}, {'m', 6}, {'w', 6}, {'W', 7}};
    return font;
}

int make(const QString& folder) {
    const QString archives = folder + u"/archives/q4base"_s;
    const QString loose = folder + u"/loose/q4base"_s;
    if (!QDir().mkpath(archives) || !QDir().mkpath(loose))
        return 1;
    std::mt19937 random(7);
    QByteArray filler(kEntryBytes, Qt::Uninitialized);
    const synthetic::Entries font = synthetic::fontFiles(benchFont(12)) +
                                    synthetic::fontFiles(benchFont(24)) +
                                    synthetic::fontFiles(benchFont(12), u"profont"_s);
    for (int archive = 0; archive < kArchives; ++archive) {
        synthetic::Entries entries;
        for (int entry = 0; entry < kEntriesPerArchive; ++entry) {
            for (qsizetype i = 0; i + 4 <= filler.size(); i += 4) {
                const quint32 word = random();
                std::memcpy(filler.data() + i, &word, 4);
            }
            entries.append({u"textures/filler%1/%2.tga"_s.arg(archive).arg(entry), filler});
        }
        // The last archive holds the font, deflated as the game's are.
        const bool last = archive == kArchives - 1;
        if (last)
            entries += font;
        const QString path = archives + u"/pak%1.pk4"_s.arg(archive, 3, 10, QChar(u'0'));
        if (!synthetic::writeArchive(path, entries, last))
            return 1;
    }
    // The player's config beside the archives on both sides, as the game
    // writes it, with the settings the fonts depend on.
    const synthetic::Entries config{{u"Quake4Config.cfg"_s,
                                     "seta sys_lang \"english\"\nseta gui_smallFontLimit \"0.30\"\n"
                                     "seta gui_mediumFontLimit \"0.60\"\n"}};
    return synthetic::writeLoose(loose, font + config) && synthetic::writeLoose(archives, config)
               ? 0
               : 1;
}

std::vector<hueloom::game_fonts::FontNeed> oneFont() {
    return {{u"lowpixel"_s, {0.25f}}};
}

int load(const QString& folder, int repetitions) {
    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto loose =
            hueloom::game_fonts::loadInstallation(folder + u"/loose"_s, oneFont(), false);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const auto archived =
            hueloom::game_fonts::loadInstallation(folder + u"/archives"_s, oneFont(), false);
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!loose->usable() || !archived->usable()) {
            std::fprintf(stderr, "bench_fonts: %s%s\n", qPrintable(loose->failure),
                         qPrintable(archived->failure));
            return 1;
        }
    }
    std::printf("hueloom %.4f\nfloor %.4f\n", median(ours), median(floor));
    return 0;
}

QString visible(const QString& text) {
    QString plain;
    for (const auto& piece :
         hueloom::game_text::drawnPieces(text, hueloom::game_text::Surface::Game)) {
        if (piece.kind == hueloom::game_text::Piece::Kind::Text)
            plain += piece.text;
    }
    return plain;
}

int draw(const QString& folder, qsizetype length, int repetitions) {
    const auto fonts =
        hueloom::ingame_preview::PlaceFonts::fromInstallation(hueloom::game_fonts::loadInstallation(
            folder + u"/archives"_s, hueloom::game_fonts::placeFontNeeds()));
    if (fonts->isStandIn()) {
        std::fprintf(stderr, "bench_fonts: %s\n", qPrintable(fonts->reason()));
        return 1;
    }
    const QString name = hueloom::bench::mixedName(length);
    const auto& places = hueloom::ingame_preview::kAllPlaces;
    const QSize size = hueloom::ingame_preview::placesSize(places, 1);
    // The lines ours draws, as plain text, each at its place's height.
    const QString plain = visible(name);
    QStringList lines;
    // The scoreboard's layouts, each a row of name, clan, score, time, ping.
    for (int layout = 0; layout < 5; ++layout)
        lines += QStringList{plain, u"Vx"_s, u"12"_s, u"3:05"_s, u"48"_s};
    lines += QStringList{plain,
                         u"Grunt"_s,
                         plain + u": gg"_s,
                         plain + u" (Marine): gg"_s,
                         plain + u" Grunt"_s,
                         u"Grunt "_s + plain,
                         plain + u" Grunt"_s,
                         u"You fragged "_s + plain,
                         u"You were fragged by "_s + plain,
                         u"following "_s + plain,
                         plain,
                         u"Vx"_s,
                         visible(name.left(31)),
                         u"Grunt"_s,
                         plain,
                         plain,
                         visible(name)};
    QFont font(u"Liberation Sans Narrow"_s);
    font.setPixelSize(11);
    const auto drawFloor = [&] {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(0xff101418);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        qreal y = 12;
        for (const QString& line : lines) {
            painter.drawText(QPointF(8, y), line);
            y += 15;
        }
        return image;
    };
    const auto drawOurs = [&] {
        return hueloom::ingame_preview::renderPlaces(name, places, 1, *fonts);
    };
    drawOurs();
    drawFloor();
    const int rounds = 20;
    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (int round = 0; round < rounds; ++round)
            drawFloor();
        floor.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);
        timer.restart();
        for (int round = 0; round < rounds; ++round)
            drawOurs();
        ours.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);
    }
    std::printf("hueloom %.4f\nfloor %.4f\n", median(ours), median(floor));
    return 0;
}

bool writeHostile(const QString& folder, const QString& kind) {
    if (kind == u"clean"_s)
        return synthetic::writeArchive(folder + u"/q4base/pak001.pk4"_s,
                                       synthetic::wellFormedFonts());
    for (const synthetic::Hostile hostile : synthetic::kHostiles) {
        if (kind == QLatin1StringView(synthetic::hostileName(hostile)))
            return QDir().mkpath(folder + u"/q4base"_s) &&
                   synthetic::writeArchive(folder + u"/q4base/pak001.pk4"_s,
                                           synthetic::hostile(hostile));
    }
    return false;
}

int makeHostile(const QString& folder) {
    bool ok = QDir().mkpath(folder + u"/clean/q4base"_s) &&
              writeHostile(folder + u"/clean"_s, u"clean"_s);
    for (const synthetic::Hostile hostile : synthetic::kHostiles) {
        const QString name = QLatin1StringView(synthetic::hostileName(hostile));
        ok = writeHostile(folder + u'/' + name, name) && ok;
    }
    return ok ? 0 : 1;
}

int hostile(const QString& folder, const QString& kind, int repetitions) {
    if (!QDir().mkpath(folder + u"/clean/q4base"_s) ||
        !writeHostile(folder + u"/clean"_s, u"clean"_s) ||
        !writeHostile(folder + u'/' + kind, kind)) {
        std::fprintf(stderr, "bench_fonts: cannot write %s\n", qPrintable(kind));
        return 1;
    }
    const QString name = hueloom::bench::mixedName(31);
    const auto render = [&](const QString& game) {
        const auto fonts = hueloom::ingame_preview::PlaceFonts::fromInstallation(
            hueloom::game_fonts::loadInstallation(game, hueloom::game_fonts::placeFontNeeds()));
        return hueloom::ingame_preview::renderPlaces(name, hueloom::ingame_preview::kAllPlaces, 8,
                                                     *fonts);
    };
    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        render(folder + u"/clean"_s);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        render(folder + u'/' + kind);
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("hueloom %.4f\nfloor %.4f\n", median(ours), median(floor));
    return 0;
}

// What a load reads to its end: the fonts, an icon whose material no file
// defines, so that every material file is read for it, and a long menu.
bool writeSlow(const QString& folder) {
    synthetic::Entries entries = synthetic::wellFormedFonts();
    entries.append({u"def/player.def"_s, synthetic::iconLines(1, "gfx/nowhere")});
    entries.append({u"guis/mainmenu.gui"_s, QByteArray("defineicon \"abc\" ").repeated(4 << 16)});
    for (int i = 0; i < 4; ++i)
        entries.append({u"materials/m%1.mtr"_s.arg(i),
                        QByteArray("gfx/other { map gfx/other }\n").repeated(150'000)});
    return QDir().mkpath(folder + u"/q4base"_s) &&
           synthetic::writeArchive(folder + u"/q4base/pak001.pk4"_s, entries);
}

// Waits without taking a core from the loading thread: what is timed is
// taken by the loader itself.
void waitFor(const std::atomic<bool>& flag) {
    while (!flag) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

int switching(const QString& folder, int repetitions) {
    const QString slow = folder + u"/slow"_s;
    const QString clean = folder + u"/clean"_s;
    if (!writeSlow(slow) || !QDir().mkpath(clean + u"/q4base"_s) ||
        !writeHostile(clean, u"clean"_s)) {
        std::fprintf(stderr, "bench_fonts: cannot write %s\n", qPrintable(folder));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    std::atomic<int> readings = 0;
    std::atomic<int> halfWay = 0;
    std::atomic<bool> half = false;
    std::atomic<bool> ended = false;
    std::atomic<qint64> endedAt = 0;
    const hueloom::game_text::NameModel name;
    hueloom::ingame_preview::PlaceRows rows(name);
    rows.setFontReader([&](const QString& game, std::stop_token stop) {
        if (game != slow)
            return hueloom::ingame_preview::loadPlaceFonts(game, stop);
        auto fonts = hueloom::ingame_preview::loadPlaceFonts(game, stop, [&] {
            if (++readings == halfWay)
                half = true;
            return std::chrono::steady_clock::now();
        });
        endedAt = timer.nsecsElapsed();
        ended = true;
        return fonts;
    });
    rows.show();
    auto* list = rows.gameFolders();
    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        readings = 0;
        halfWay = 0;
        ended = false;
        const qint64 chosen = timer.nsecsElapsed();
        list->chooseNamed(slow);
        waitFor(ended);
        floor.push_back(double(endedAt - chosen) / 1e6);
        const int whole = readings;

        readings = 0;
        halfWay = whole / 2;
        half = false;
        ended = false;
        list->chooseNamed(slow);
        waitFor(half);
        const qint64 switched = timer.nsecsElapsed();
        list->chooseNamed(clean);
        waitFor(ended);
        ours.push_back(double(endedAt - switched) / 1e6);
    }
    std::printf("hueloom %.4f\nfloor %.4f\n", median(ours), median(floor));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == u"make"_s)
        return make(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == u"load"_s)
        return load(arguments[2], arguments[3].toInt());
    if (arguments.size() == 5 && arguments[1] == u"draw"_s)
        return draw(arguments[2], arguments[3].toLongLong(), arguments[4].toInt());
    if (arguments.size() == 5 && arguments[1] == u"hostile"_s)
        return hostile(arguments[2], arguments[3], arguments[4].toInt());
    if (arguments.size() == 3 && arguments[1] == u"make-hostile"_s)
        return makeHostile(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == u"switch"_s)
        return switching(arguments[2], arguments[3].toInt());
    std::fprintf(stderr, "usage: bench_fonts make DIR | load DIR REPETITIONS | "
                         "draw DIR LENGTH REPETITIONS | hostile DIR KIND REPETITIONS | "
                         "make-hostile DIR | switch DIR REPETITIONS\n");
    return 2;
}
