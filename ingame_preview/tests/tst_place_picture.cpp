// The places drawn with fonts of solid block glyphs from a small
// installation made here: where each glyph lands, how wide it is, how far
// the pen moves and what colour it is drawn in, pixel by pixel.

#include "game_fonts/installation.h"
#include "game_fonts/tga.h"
#include "ingame_preview/place_picture.h"
#include "ingame_preview/place_rows.h"
#include "synthetic_game_p.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace hueloom::ingame_preview;
using namespace hueloom::game_fonts;
using namespace hueloom::game_fonts::synthetic;
using namespace Qt::StringLiterals;

namespace {

constexpr QRgb kBackground = 0xff101418;
constexpr QRgb kChatYellow = 0xffffff8d; // 1, 1, .552
constexpr QRgb kShadow = 0xff000000;

BlockFont blocks(int pointSize) {
    BlockFont font;
    font.pointSize = pointSize;
    font.widths = {{'A', 3}, {'B', 5}, {'W', 6}, {' ', 0}, {'.', 1}};
    return font;
}

Entries fonts() {
    return fontFiles(blocks(12)) + fontFiles(blocks(24)) + fontFiles(blocks(12), u"profont"_s);
}

// The x of each glyph's left edge along a row: where the colour starts
// after something else.
QList<int> leftEdges(const QImage& image, int y, QRgb colour) {
    QList<int> edges;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == colour && (x == 0 || image.pixel(x - 1, y) != colour))
            edges.append(x);
    }
    return edges;
}

int runLength(const QImage& image, int x, int y) {
    const QRgb colour = image.pixel(x, y);
    int length = 0;
    while (x + length < image.width() && image.pixel(x + length, y) == colour)
        ++length;
    return length;
}

} // namespace

class TestPlacePicture : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;
    std::shared_ptr<const PlaceFonts> m_fonts;

    std::shared_ptr<const PlaceFonts> install(const QString& name, const Entries& entries) {
        const QString q4base = m_temporary.filePath(name + u"/q4base"_s);
        QDir().mkpath(q4base);
        if (!writeArchive(q4base + u"/pak001.pk4"_s, entries))
            return nullptr;
        return PlaceFonts::fromInstallation(loadInstallation(q4base, placeFontNeeds()));
    }

    QImage draw(Place place, const QString& name, int scale = 1) {
        return renderPlaces(name, std::span(&place, 1), scale, *m_fonts);
    }

private slots:
    void initTestCase() {
        m_fonts = install(u"game"_s, fonts());
        QVERIFY(m_fonts);
        QVERIFY2(!m_fonts->isStandIn(), qPrintable(m_fonts->statusLine()));
    }

    void chatGlyphsAtTheirPlacesAndAdvances() {
        // "^0AB^0: gg" from x = 8 at unit 1: A 3 wide moving 4, B 5 moving 6.
        const QImage image = draw(Place::Chat, u"AB"_s);
        QCOMPARE(image.size(), QSize(640, placeHeight(Place::Chat)));
        // The baseline is 4 + the ascent of 9; a glyph 8 high stands on it.
        QCOMPARE(leftEdges(image, 8, kChatYellow).mid(0, 3), (QList<int>{8, 12, 18}));
        QCOMPARE(runLength(image, 8, 8), 3);
        QCOMPARE(runLength(image, 12, 8), 5);
        QCOMPARE(image.pixel(9, 5), kChatYellow);
        QCOMPARE(image.pixel(9, 4), kBackground);
        QCOMPARE(image.pixel(9, 12), kChatYellow);
        // The shadow: one pixel right and down, in black.
        QCOMPARE(image.pixel(11, 13), kShadow);
        QCOMPARE(image.pixel(11, 8), kShadow);
        QCOMPARE(image.pixel(7, 8), kBackground);
    }

    void twiceTheCanvas() {
        const QImage image = draw(Place::Chat, u"AB"_s, 2);
        QCOMPARE(image.size(), QSize(1280, 2 * placeHeight(Place::Chat)));
        QCOMPARE(leftEdges(image, 16, kChatYellow).mid(0, 2), (QList<int>{16, 24}));
        QCOMPARE(runLength(image, 16, 16), 6);
        QCOMPARE(image.pixel(17, 10), kChatYellow);
        QCOMPARE(image.pixel(17, 9), kBackground);
    }

    void colourCodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QRgb>>("colours"); // of the first glyphs
        QTest::newRow("digits") << u"^1A^2B"_s << QList<QRgb>{0xffff0000, 0xff00ff00};
        QTest::newRow("zero is the place's") << u"^1A^0B"_s << QList<QRgb>{0xffff0000, kChatYellow};
        QTest::newRow("custom") << u"^c909A"_s << QList<QRgb>{0xffff00ff};
        QTest::newRow("brighter") << u"^8^+A"_s << QList<QRgb>{qRgb(153, 153, 153)};
        QTest::newRow("repeated") << u"^n3^+^8A"_s << QList<QRgb>{qRgb(128, 128, 128)};
        // A cut-short code at the end takes "^0" from the chat line after
        // the name: "^c9" + "^0" is a colour whose bytes are 9, ^ and 0.
        QTest::newRow("completed by the chat line")
            << u"A^c9"_s << QList<QRgb>{kChatYellow, 0xffffff00};
    }

    void colourCodes() {
        QFETCH(QString, name);
        QFETCH(QList<QRgb>, colours);
        const QImage image = draw(Place::Chat, name);
        int x = 8;
        for (const QRgb colour : colours) {
            QCOMPARE(image.pixel(x + 1, 8), colour);
            x += runLength(image, x, 8) + 1;
        }
    }

    void cutShortCodeIsTextOnItsOwn() {
        // In the name box nothing follows the name: "^c9" stays three glyphs.
        const QImage box = draw(Place::NameBox, u"A^c9"_s);
        const QRgb orange = box.pixel(205, 10);
        QCOMPARE(leftEdges(box, 10, orange).size(), 4);
    }

    void chatShowsAtMost127Bytes() {
        // "^0" and 125 bytes of the name, then ": gg" with no "^0" before
        // it; a dot is 1 wide and moves 2.
        const QImage image = draw(Place::Chat, QString(200, u'.'));
        const QList<int> edges = leftEdges(image, 8, kChatYellow);
        QCOMPARE(edges.size(), 125 + 3);
        QCOMPARE(edges.at(125), 8 + 125 * 2);
    }

    void scoreboardTabStartsTheNextColumn() {
        // Unit .88: A is 2.64 wide, from the name column at 16 and then
        // from the score column at 320.
        const QImage image = draw(Place::Scoreboard, u"A\tB"_s);
        const QList<int> edges = leftEdges(image, 8, 0xffffffff);
        QVERIFY2(edges.size() >= 3, qPrintable(QString::number(edges.size())));
        QCOMPARE(edges.at(0), 16);
        QCOMPARE(edges.at(1), 320);
        QCOMPARE(runLength(image, 16, 8), 3);
        QCOMPARE(runLength(image, 320, 8), 4);
    }

    void killFeedRightAlignedAndTeamWithoutCodes() {
        const QImage image = draw(Place::KillFeed, u"^1A^2B"_s);
        // Line 1 "^1A^2B ^iw06 ^0Grunt", line 3 "^4AB ^iw06 ^1Grunt": each
        // ends at 632, where the t of Grunt (4 wide, moving 5) ends at 631.
        const int line1 = 3 + 5;
        const int line3 = 33 + 5;
        QCOMPARE(image.pixel(630, line1), kChatYellow);
        QCOMPARE(image.pixel(627, line1), kChatYellow);
        QCOMPARE(image.pixel(626, line1), kShadow); // the n's, moved right
        QCOMPARE(image.pixel(630, line3), 0xffff0000);
        // The killer's colours on line 1, and the team's blue on line 3.
        const QList<int> red1 = leftEdges(image, line1, 0xffff0000);
        QCOMPARE(red1.size(), 1);
        QCOMPARE(image.pixel(red1.at(0) + 4, line1), 0xff00ff00);
        const QList<int> blue = leftEdges(image, line3, 0xff0000ff);
        QCOMPARE(blue.size(), 2);
        QCOMPARE(blue.at(1), blue.at(0) + 4);
        QCOMPARE(runLength(image, blue.at(0), line3), 3);
        QCOMPARE(runLength(image, blue.at(1), line3), 5);
    }

    void fragNoticeCentred() {
        // 24-point font at .36, a unit of .72: the ten letters of "You
        // fragged" move 5 × .72 rounded up, 4; the spaces 1; A 3 and B 5.
        const QImage image = draw(Place::FragNotice, u"AB"_s);
        const QList<int> edges = leftEdges(image, 10, kChatYellow);
        const int width = 10 * 4 + 2 * 1 + 3 + 5;
        QCOMPARE(edges.size(), 12);
        QCOMPARE(edges.front(), (640 - width) / 2);
        QCOMPARE(edges.back(), (640 - width) / 2 + width - 5);
    }

    void areaIsWhereThePlaceDrawsItsText_data() {
        QTest::addColumn<int>("placeNumber");
        QTest::addColumn<int>("scale");
        for (const Place place : kAllPlaces) {
            for (const int scale : {1, 2})
                QTest::addRow("%s %d", qPrintable(placeKey(place)), scale) << int(place) << scale;
        }
    }

    void areaIsWhereThePlaceDrawsItsText() {
        QFETCH(int, placeNumber);
        QFETCH(int, scale);
        const auto place = Place(placeNumber);
        const QString name = u"^1A^2B"_s;
        const QImage strip = draw(place, name, scale);
        const PlaceArea area = renderPlaceArea(name, place, scale, *m_fonts);
        QVERIFY(area.left >= 0 && area.right <= kCanvasWidth);
        QVERIFY(area.right - area.left >= kNarrowestArea);
        QCOMPARE(area.image.size(),
                 QSize((area.right - area.left) * scale, placeHeight(place) * scale));
        // The strip's own pixels, and nothing of the name outside them: the
        // strip outside the area is as the same place draws it for no name.
        QCOMPARE(area.image, strip.copy(area.left * scale, 0, area.image.width(), strip.height()));
        const QImage empty = draw(place, QString(), scale);
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                if (x >= area.left * scale && x < area.right * scale)
                    continue;
                if (strip.pixel(x, y) != empty.pixel(x, y))
                    QFAIL(
                        qPrintable(u"the name drawn at %1, %2, outside the area"_s.arg(x).arg(y)));
            }
        }
    }

    void killFeedAreaIsAtTheRightEdge() {
        // "^1A^2B ^iw06 ^0Grunt" ends at 632; the shadow and the margin reach
        // the canvas's edge.
        const PlaceArea area = renderPlaceArea(u"^1A^2B"_s, Place::KillFeed, 1, *m_fonts);
        QCOMPARE(area.right, kCanvasWidth);
        QVERIFY2(area.left > kCanvasWidth / 2, qPrintable(QString::number(area.left)));
        QCOMPARE(area.image.pixel(630 - area.left, 3 + 5), kChatYellow);
        // Centred: the frag notice's area is about the middle.
        const PlaceArea frag = renderPlaceArea(u"AB"_s, Place::FragNotice, 2, *m_fonts);
        QVERIFY(frag.left > 0 && frag.right < kCanvasWidth);
        QVERIFY(std::abs((frag.left + frag.right) - kCanvasWidth) <= 2);
        // A name as wide as the canvas: all of it.
        const PlaceArea wide = renderPlaceArea(QString(200, u'B'), Place::KillFeed, 1, *m_fonts);
        QCOMPARE(wide.left, 0);
        QCOMPARE(wide.right, kCanvasWidth);
    }

    void everyRowShowsTheNameWithoutScrolling() {
        PlaceRows rows(m_temporary.filePath(u"game"_s));
        rows.setName(u"^1A^2B"_s);
        QSignalSpy arrived(&rows, &PlaceRows::fontsChanged);
        rows.resize(480, 700);
        rows.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rows));
        QVERIFY(arrived.wait(10'000));
        auto* scroll = rows.findChild<QScrollArea*>(u"placeScroll"_s);
        auto* scale = rows.findChild<QComboBox*>(u"placeScale"_s);
        QVERIFY(scroll && scale);
        for (const int index : {0, 1}) {
            scale->setCurrentIndex(index);
            QTRY_VERIFY(scroll->widget()->width() > 0);
            QCoreApplication::processEvents();
            for (const Place place : kAllPlaces) {
                const auto* row = rows.findChild<QLabel*>(u"place_"_s + placeKey(place));
                QVERIFY(row);
                // The row's first text (the shadow's black) in view, at the
                // scroll bar's start.
                const QImage image = row->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
                int firstInk = -1;
                for (int x = 0; x < image.width() && firstInk < 0; ++x) {
                    for (int y = 0; y < image.height(); ++y) {
                        if (image.pixel(x, y) == kShadow || qRed(image.pixel(x, y)) > 200) {
                            firstInk = x;
                            break;
                        }
                    }
                }
                QVERIFY2(firstInk >= 0, qPrintable(placeKey(place)));
                const QPoint at = row->mapTo(scroll->viewport(), QPoint(firstInk, 0));
                QVERIFY2(at.x() >= 0 && at.x() + 8 < scroll->viewport()->width(),
                         qPrintable(u"%1 at %2× starts at %3 of %4"_s.arg(placeKey(place))
                                        .arg(index + 1)
                                        .arg(at.x())
                                        .arg(scroll->viewport()->width())));
            }
        }
        const auto* killFeed = rows.findChild<QLabel*>(u"place_killfeed"_s);
        QVERIFY(killFeed->toolTip().contains(u"to 640"_s));
    }

    void browserAndNameBoxColours() {
        const QImage browser = draw(Place::Browser, u"A"_s);
        // White at alpha .68 (173 of 255) over the row.
        const QRgb row = 0xff1c2430;
        const auto blend = [](int over, int under) {
            return (over * 173 + under * (255 - 173) + 127) / 255;
        };
        QCOMPARE(browser.pixel(25, 8),
                 qRgb(blend(255, qRed(row)), blend(255, qGreen(row)), blend(255, qBlue(row))));
        const QImage box = draw(Place::NameBox, QString(30, u'A'));
        // The box takes 23 characters, each A moving 4 (4 × .96 rounded up).
        const QList<int> edges = leftEdges(box, 10, box.pixel(205, 10));
        QCOMPARE(edges.size(), 23);
        QCOMPARE(edges.front(), 204);
        QCOMPARE(edges.back(), 204 + 22 * 4);
    }

    void icons() {
        QImage red(8, 4, QImage::Format_ARGB32);
        red.fill(0xffff0000);
        Entries entries = fonts();
        entries.append({u"def/player.def"_s, "\"icon w06\" \"gfx/rl\"\n\"icon w11\" \"gfx/rl\"\n"});
        entries.append({u"gfx/rl.tga"_s, writeTga(red)});
        const auto withIcons = install(u"icons"_s, entries);
        QVERIFY(withIcons && !withIcons->isStandIn());
        const Place chat = Place::Chat;
        // As tall as W (8), twice as wide, its top level with W's, then
        // the pen moves on by its width.
        const QImage image = renderPlaces(u"^iw06A"_s, std::span(&chat, 1), 1, *withIcons);
        QCOMPARE(leftEdges(image, 8, 0xffff0000), QList<int>{8});
        QCOMPARE(runLength(image, 8, 8), 16);
        QCOMPARE(image.pixel(10, 5), 0xffff0000);
        QCOMPARE(image.pixel(10, 4), kBackground);
        QCOMPARE(image.pixel(25, 8), kChatYellow);
        // w11 is defined here; without the definition it draws nothing.
        const QImage defined = renderPlaces(u"^iw11A"_s, std::span(&chat, 1), 1, *withIcons);
        QCOMPARE(defined.pixel(25, 8), kChatYellow);
        const QImage undefined = draw(Place::Chat, u"^iw11A"_s);
        QCOMPARE(undefined.pixel(9, 8), kChatYellow);
        // w10 and qad are the game's own: a stand-in picture when the
        // installation has none, so the A moves right.
        for (const QString& code : {u"w10"_s, u"qad"_s}) {
            const QImage shipped = draw(Place::Chat, u"^i"_s + code + u'A');
            QVERIFY(shipped.pixel(9, 8) != kChatYellow);
        }
    }

    void standInWithTheReason() {
        const auto broken =
            install(u"broken"_s, {{u"fonts/english/lowpixel_12.fontdat"_s, QByteArray(100, 'x')}});
        QVERIFY(broken->isStandIn());
        QVERIFY2(broken->statusLine().contains(u"broken/q4base: font lowpixel: "
                                               "fonts/english/lowpixel_12.fontdat (pak001.pk4): "
                                               "100 bytes"_s),
                 qPrintable(broken->statusLine()));
        QVERIFY(broken->statusLine().startsWith(u"Drawn with a stand-in font: "_s));
        const QImage image = renderPlaces(u"^1Vex"_s, kAllPlaces, 2, *broken);
        QCOMPARE(image.size(), placesSize(kAllPlaces, 2));
        // Something red is drawn in the chat strip.
        bool red = false;
        const int top = 2 * placeHeight(Place::Scoreboard);
        for (int y = top; y < top + 2 * placeHeight(Place::Chat) && !red; ++y) {
            for (int x = 0; x < 200 && !red; ++x)
                red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60;
        }
        QVERIFY(red);
    }

    void rowsUpdateWhenTheFontsArrive() {
        PlaceRows rows(m_temporary.filePath(u"game"_s));
        rows.setName(u"AB"_s);
        QSignalSpy arrived(&rows, &PlaceRows::fontsChanged);
        rows.show();
        QVERIFY(arrived.wait(10'000));
        QVERIFY2(rows.status().startsWith(u"Drawn in the game's own fonts from "_s),
                 qPrintable(rows.status()));
        const auto* chat = rows.findChild<QLabel*>(u"place_chat"_s);
        QVERIFY(chat);
        const QImage image = chat->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.pixel(9, 8), kChatYellow);

        PlaceRows missing(m_temporary.filePath(u"nowhere"_s));
        QSignalSpy failed(&missing, &PlaceRows::fontsChanged);
        missing.show();
        QVERIFY(failed.wait(10'000));
        QVERIFY(missing.status().contains(u"nowhere is not a folder"_s));
    }
};

QTEST_MAIN(TestPlacePicture)
#include "tst_place_picture.moc"
