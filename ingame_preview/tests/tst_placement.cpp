// Where the preview opens for a main window anywhere on screens of any size:
// whole on the screen, clear of the main window wherever there is room,
// never over the boxes the player types in, and still so when it grows with
// a longer name.

#include "placement_p.h"

#include <QTest>

#include <algorithm>

using namespace hueloom::ingame_preview;

namespace {

// The window frame around the contents, as a window manager adds it.
const QSize kExtra(12, 34);
// What the contents ask for: the widest window, taller than small screens.
const QSize kWanted(kWidest, 700);
constexpr int kLeastHeight = 320;

// Where the main window's name box and key box are, in from its frame's
// edges: together they span the window's width and most of its height.
// The main window's real frame, as the window manager draws it.
constexpr QSize kRealFrame(305, 469);

QRect typingBoxesIn(const QRect& frame) {
    return frame.adjusted(9, 93, -9, -90);
}

} // namespace

class tst_Placement : public QObject {
    Q_OBJECT
private slots:
    void wholeOnTheScreenAndNeverOverTheBoxesTypedIn_data() {
        QTest::addColumn<QRect>("screen"); // its available area
        QTest::addColumn<QRect>("frame");  // the main window's
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("clear"); // of the whole main window
        QTest::newRow("wide screen, main window at the left edge")
            << QRect(0, 0, 1920, 1080) << QRect(0, 10, 600, 500) << int(Side::Right) << true;
        QTest::newRow("main window at the right edge")
            << QRect(0, 0, 1920, 1080) << QRect(1320, 10, 600, 500) << int(Side::Left) << true;
        QTest::newRow("main window at the top, little room beside")
            << QRect(0, 0, 1280, 1024) << QRect(300, 0, 700, 400) << int(Side::Below) << true;
        QTest::newRow("main window at the bottom, little room beside")
            << QRect(0, 0, 1280, 1024) << QRect(300, 624, 700, 400) << int(Side::Above) << true;
        QTest::newRow("a panel above the available area")
            << QRect(0, 28, 1280, 996) << QRect(0, 28, 600, 500) << int(Side::Right) << true;
        QTest::newRow("1024 × 768, room for a narrow window at the right")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 600, 500) << int(Side::Right) << true;
        QTest::newRow("800 × 600, main window centred")
            << QRect(0, 0, 800, 600) << QRect(150, 100, 500, 400) << int(Side::Above) << false;
        QTest::newRow("800 × 600, main window at the left")
            << QRect(0, 0, 800, 600) << QRect(0, 100, 500, 400) << int(Side::Right) << false;
        QTest::newRow("640 × 480, main window filling it")
            << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << int(Side::Above) << false;
        QTest::newRow("main window larger than the screen")
            << QRect(0, 0, 800, 600) << QRect(-50, -20, 900, 700) << int(Side::Above) << false;
        QTest::newRow("second screen right of the first")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 10, 600, 500) << int(Side::Right) << true;
        QTest::newRow("second screen left of the first, at its right edge")
            << QRect(-1280, 0, 1280, 1024) << QRect(-690, 10, 690, 500) << int(Side::Left) << true;
        QTest::newRow("small second screen below the first")
            << QRect(0, 1080, 800, 600) << QRect(200, 1100, 450, 560) << int(Side::Left) << false;
        // The main window as it is, centred by the window manager.
        QTest::newRow("800 × 600, the real main window centred")
            << QRect(0, 0, 800, 600) << QRect(QPoint(248, 65), kRealFrame) << int(Side::Left)
            << false;
        QTest::newRow("1024 × 768, the real main window centred")
            << QRect(0, 0, 1024, 768) << QRect(QPoint(359, 149), kRealFrame) << int(Side::Right)
            << true;
    }

    void wholeOnTheScreenAndNeverOverTheBoxesTypedIn() {
        QFETCH(QRect, screen);
        QFETCH(QRect, frame);
        QFETCH(int, side);
        QFETCH(bool, clear);
        const QRect keep = typingBoxesIn(frame);
        const Side chosen = sideFor(frame, keep, kLeastHeight, kExtra, screen);
        QCOMPARE(int(chosen.where), side);
        QVERIFY(chosen.widthLimit <= kWidest);
        // As the window fits itself: no wider nor taller than it may be.
        const QSize size(
            std::clamp(kWanted.width(), std::min(kNarrowest, chosen.widthLimit), chosen.widthLimit),
            std::min(kWanted.height(), chosen.heightLimit));
        const QPoint at = placeAt(chosen, size, kExtra, screen);
        const QRect outer(at, size + kExtra);
        const auto where = [](const QRect& rect) {
            return QStringLiteral("%1, %2, %3 × %4")
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
        };
        QVERIFY2(screen.contains(outer), qPrintable(where(outer)));
        QVERIFY2(!outer.intersects(keep), qPrintable(where(outer)));
        QCOMPARE(!outer.intersects(frame), clear);
        // Beside the boxes on a real screen the rows have room to be read.
        if (frame.width() == kRealFrame.width())
            QVERIFY(chosen.widthLimit >= kNarrowestBeside);

        // Narrow for a short name, then re-fitted to the widest it may be.
        const QSize narrow(std::min(kNarrowest, chosen.widthLimit) / 2, size.height());
        const QPoint first = placeAt(chosen, narrow, kExtra, screen);
        QVERIFY(screen.contains(QRect(first, narrow + kExtra)));
        QVERIFY(!QRect(first, narrow + kExtra).intersects(keep));
        // Left of the main window it grows leftwards, as the preview does.
        const int leftwards = side == Side::Left ? narrow.width() - size.width() : 0;
        const QPoint grown =
            withinScreen(QRect(first + QPoint(leftwards, 0), size), kExtra, screen);
        QVERIFY(screen.contains(QRect(grown, size + kExtra)));
        QVERIFY(!QRect(grown, size + kExtra).intersects(keep));
    }

    // Where nothing is left around the boxes, the window still opens whole
    // on the screen.
    void overTheFarSideWhenTheBoxesFillTheScreen() {
        const QRect screen(0, 0, 640, 480);
        const QRect frame(-20, -20, 680, 520);
        const Side chosen = sideFor(frame, screen, kLeastHeight, kExtra, screen);
        QCOMPARE(int(chosen.where), int(Side::FarSide));
        const QSize size(std::min(kWanted.width(), chosen.widthLimit),
                         std::min(kWanted.height(), chosen.heightLimit));
        QVERIFY(screen.contains(QRect(placeAt(chosen, size, kExtra, screen), size + kExtra)));
    }
};

QTEST_MAIN(tst_Placement)
#include "tst_placement.moc"
