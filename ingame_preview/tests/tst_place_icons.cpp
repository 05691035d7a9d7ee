// The icons in a place as the game draws them, from an installation shaped
// like the game's (synthetic_game_p.h) and from the stand-in: each icon's
// picture, its colour for two text colours, its size and how far the line
// moves for it; a key nothing defines draws nothing and takes no room.

#include "place_colours.h"

#include "game_fonts/game_icons.h"
#include "game_fonts/installation.h"
#include "ingame_preview/place_fonts.h"
#include "ingame_preview/place_picture.h"
#include "synthetic_game_p.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace hueloom::ingame_preview;
using namespace hueloom::game_fonts;
using namespace hueloom::game_fonts::synthetic;
using namespace Qt::StringLiterals;

namespace {

// The kill feed's own weapon icon on the killer's line, w06: 1, .2, 0.
constexpr QRgb kRocket = qRgb(255, 51, 0);
// The row of the killer's line through the middle of its icons: the line's
// text area starts at 10 on the canvas, 6 in the strip, its baseline 14
// (lowpixel's tallest glyph) below, W's top is 10 above it, and an icon is
// drawn from 20 − 10 − 1 for 11 rows, as W is.
constexpr int kMiddleRow = 14;

int channel(float value) {
    return int(std::lround(value * 255));
}

// Runs of one colour along a row or a column: (start, length) each.
QList<QPair<int, int>> runs(const QImage& image, QRgb colour, int row, int column = -1) {
    QList<QPair<int, int>> found;
    const int end = column < 0 ? image.width() : image.height();
    for (int at = 0; at < end; ++at) {
        const auto pixel = [&](int i) {
            return column < 0 ? image.pixel(i, row) : image.pixel(column, i);
        };
        if (pixel(at) != colour)
            continue;
        const int start = at;
        while (at + 1 < end && pixel(at + 1) == colour)
            ++at;
        found.append({start, at - start + 1});
    }
    return found;
}

// The two text colours of the rows: yellow (^3), and ^c159 (1/9, 5/9, 1).
const QString kYellow = u"^3"_s;
const QString kBlueish = u"^c159"_s;

} // namespace

class TestPlaceIcons : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;
    std::shared_ptr<const PlaceFonts> m_game;
    std::shared_ptr<const PlaceFonts> m_standIn = PlaceFonts::standIn(u"no installation"_s);

    QImage killFeed(const QString& name, const PlaceFonts& fonts) const {
        const Place place = Place::KillFeed;
        return renderPlaces(name, std::span(&place, 1), 1, fonts);
    }

private slots:
    void initTestCase() {
        QVERIFY(writeGame(m_temporary.filePath(u"game"_s), shapedGame()));
        m_game = PlaceFonts::fromInstallation(
            loadInstallation(m_temporary.filePath(u"game/q4base"_s), placeFontNeeds()));
        QVERIFY2(!m_game->isStandIn(), qPrintable(m_game->statusLine()));
    }

    // The killer's line "<colour>^iKEY ^r^iw06 Grunt", right-aligned to 633
    // at unit 1 in lowpixel (W 11 high): an icon is 11 high and 11 × its
    // picture's width over its height wide; the line's measured width
    // counts that rounded down, the pen moves by it unrounded. Each picture
    // of the shaped installation is transparent but for a block of half its
    // width and height in its middle, so the icon's colour shows as a run
    // along the middle row (its start and length) and down its middle
    // column (rows 9 to 13). The kill feed's own w06 comes after a blank.
    void iconsInTheKillFeed_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("textColour");
        QTest::addColumn<QRgb>("colour");     // of the icon's block
        QTest::addColumn<int>("start");       // of its run along the middle row; -1: none
        QTest::addColumn<int>("length");      // of that run
        QTest::addColumn<int>("rocketStart"); // of the kill feed's own w06's block

        const auto both = [](const char* what, const QString& key, QRgb yellow, QRgb blueish,
                             int start, int length, int rocket) {
            QTest::addRow("%s, on yellow", what)
                << key << kYellow << yellow << start << length << rocket;
            QTest::addRow("%s, on ^c159", what)
                << key << kBlueish << blueish << start << length << rocket;
        };
        const QRgb yellow = qRgb(255, 255, 0);
        const QRgb blueish = qRgb(channel(1.0f / 9), channel(5.0f / 9), 255);
        // Square pictures: the icon from 572 (633 − 11 − 50), its block 575
        // to 579; the rocket's block at 572 + 11 + 4 + 3.
        both("guide, fixed colour (w06)", u"w06"_s, kRocket, kRocket, 575, 5, 590);
        // Named in player.def with its extension; found without it.
        both("guide, fixed colour (dm1 by its .tga name)", u"dm1"_s, qRgb(0, 255, 166),
             qRgb(0, 255, 166), 575, 5, 590);
        // The patch's later archive.
        both("guide of another material file (w10)", u"w10"_s, qRgb(255, 191, 64),
             qRgb(255, 191, 64), 575, 5, 590);
        // The quad's picture is 64 × 64 and cyan, times white.
        both("guide, cyan picture (qad)", u"qad"_s, qRgb(0, 255, 255), qRgb(0, 255, 255), 575, 5,
             590);
        // The mod's blocks: 16 × 8 pictures, 22 wide, from 561; their block
        // 566 to 576.
        both("block, fixed colour and alpha (mfx)", u"mfx"_s,
             over(qRgb(128, 64, 255), 0.75f, kBackground),
             over(qRgb(128, 64, 255), 0.75f, kBackground), 566, 11, 590);
        // red parm2, green parm1 × .5, blue parm0, alpha parm3.
        both("block, parm colours (mpr)", u"mpr"_s, qRgb(0, 128, 255),
             qRgb(255, channel(5.0f / 9 * 0.5f), channel(1.0f / 9)), 566, 11, 590);
        both("block, colored (mcl)", u"mcl"_s, yellow, blueish, 566, 11, 590);
        // A picture with no material of its own, 16 × 16: the text colour.
        both("bare picture (fde)", u"fde"_s, yellow, blueish, 575, 5, 590);
        // The menus' icons. The main menu's fve is 24 × 12, from 561; its
        // arr 8 × 16: 5.5 wide, measured 5, from 578; the pen moves 5.5, so
        // the rocket's icon starts at 587.5, drawn from 588.
        both("main menu (fve)", u"fve"_s, yellow, blueish, 566, 11, 590);
        both("main menu, narrow (arr)", u"arr"_s, yellow, blueish, 579, 3, 591);
        both("scoreboard menu (rgn)", u"rgn"_s, yellow, blueish, 575, 5, 590);
        both("HUD menu, guide (tea)", u"tea"_s, qRgb(255, 0, 0), qRgb(255, 0, 0), 575, 5, 590);
        // Nothing defines these: no icon, and the line as without them,
        // from 583.
        both("a key the game writes that nothing defines (xxx)", u"xxx"_s, 0, 0, -1, 0, 590);
        both("a key nothing defines (ds0)", u"ds0"_s, 0, 0, -1, 0, 590);
        both("keys are case-sensitive (W06)", u"W06"_s, 0, 0, -1, 0, 590);
    }

    void iconsInTheKillFeed() {
        QFETCH(QString, key);
        QFETCH(QString, textColour);
        QFETCH(QRgb, colour);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, rocketStart);
        const QImage image = killFeed(textColour + u"^i"_s + key, *m_game);
        const QList<QPair<int, int>> rockets = runs(image, kRocket, kMiddleRow);
        QVERIFY(!rockets.isEmpty());
        QCOMPARE(rockets.back(), (QPair<int, int>(rocketStart, 5)));
        if (start < 0) {
            QCOMPARE(image, killFeed(textColour, *m_game));
            return;
        }
        const QList<QPair<int, int>> along = runs(image, colour, kMiddleRow);
        QVERIFY2(!along.isEmpty(),
                 qPrintable(u"no pixel of %1 along the row; at %2: %3"_s.arg(colour, 0, 16)
                                .arg(start)
                                .arg(image.pixel(start + length / 2, kMiddleRow), 0, 16)));
        QCOMPARE(along.front(), (QPair<int, int>(start, length)));
        // 11 high, its top level with W's: the block on rows 12 to 16.
        QCOMPARE(runs(image, colour, 0, start + length / 2).front(), (QPair<int, int>(12, 5)));
        // No shadow: under the block's right end, one down and right, the
        // picture's transparent edge.
        QCOMPARE(image.pixel(start + length, 17), kBackground);
    }

    // Without an installation the stand-in draws the icons the game's own
    // files define, and only those: at their pictures' sizes (the quad's
    // square too) and in their colours; any other key draws nothing and
    // takes no room.
    void standInDrawsTheGamesOwnIcons_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size"); // of the picture; empty: not drawn
        QTest::addColumn<QRgb>("picture");
        QTest::addColumn<QRgb>("onYellow");
        QTest::addColumn<QRgb>("onBlueish");
        const QRgb yellow = qRgb(255, 255, 0);
        const QRgb blueish = qRgb(channel(1.0f / 9), channel(5.0f / 9), 255);
        const QRgb white = qRgb(255, 255, 255);
        QTest::newRow("w06") << u"w06"_s << QSize(32, 32) << white << kRocket << kRocket;
        QTest::newRow("w07") << u"w07"_s << QSize(32, 32) << white << qRgb(0, 255, 0)
                             << qRgb(0, 255, 0);
        QTest::newRow("w10") << u"w10"_s << QSize(32, 32) << white << qRgb(255, 191, 64)
                             << qRgb(255, 191, 64);
        QTest::newRow("qad") << u"qad"_s << QSize(64, 64) << qRgb(0, 255, 255) << white << white;
        QTest::newRow("dm1") << u"dm1"_s << QSize(32, 32) << white << qRgb(0, 255, 166)
                             << qRgb(0, 255, 166);
        QTest::newRow("teh") << u"teh"_s << QSize(32, 32) << white << yellow << yellow;
        QTest::newRow("main menu's arr") << u"arr"_s << QSize(32, 32) << white << yellow << blueish;
        QTest::newRow("scoreboard's vce")
            << u"vce"_s << QSize(32, 32) << white << yellow << blueish;
        QTest::newRow("scoreboard menu's sct")
            << u"sct"_s << QSize(32, 32) << white << yellow << blueish;
        QTest::newRow("xxx") << u"xxx"_s << QSize() << QRgb(0) << QRgb(0) << QRgb(0);
        QTest::newRow("dsp") << u"dsp"_s << QSize() << QRgb(0) << QRgb(0) << QRgb(0);
        QTest::newRow("w11") << u"w11"_s << QSize() << QRgb(0) << QRgb(0) << QRgb(0);
        QTest::newRow("a mod's key") << u"mfx"_s << QSize() << QRgb(0) << QRgb(0) << QRgb(0);
    }

    void standInDrawsTheGamesOwnIcons() {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(QRgb, picture);
        QFETCH(QRgb, onYellow);
        QFETCH(QRgb, onBlueish);
        const PlaceFonts& fonts = *m_standIn;
        QCOMPARE(fonts.drawsIcon(key), !size.isEmpty());
        QCOMPARE(fonts.iconSize(key), size);
        const QImage plain = killFeed(kYellow + u"A"_s, fonts);
        const QImage with = killFeed(kYellow + u"^i"_s + key + u"A"_s, fonts);
        if (size.isEmpty()) {
            QVERIFY(fonts.icon(key, 22).isNull());
            QCOMPARE(with, plain);
            return;
        }
        QVERIFY(with != plain);
        // Its picture, as tall as asked and as wide as the game's is for
        // that height, drawn in its own colour where it is opaque.
        const QImage drawn = fonts.icon(key, 22);
        QCOMPARE(drawn.size(), QSize(22 * size.width() / size.height(), 22));
        bool opaque = false;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb pixel = drawn.pixel(x, y);
                if (qAlpha(pixel) == 255) {
                    opaque = true;
                    QCOMPARE(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), picture);
                }
            }
        }
        QVERIFY(opaque);
        const auto tinted = [&](const Rgba& text) {
            const Rgba colour = fonts.iconColour(key).forText(text);
            return qRgb(channel(colour[0]), channel(colour[1]), channel(colour[2]));
        };
        QCOMPARE(tinted({1, 1, 0, 1}), onYellow);
        QCOMPARE(tinted({1.0f / 9, 5.0f / 9, 1, 1}), onBlueish);
    }
};

QTEST_MAIN(TestPlaceIcons)
#include "tst_place_icons.moc"
