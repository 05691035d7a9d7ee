// Where the preview opens for a main window anywhere on screens of any size:
// whole on the screen, clear of the main window wherever there is room, and
// still whole on the screen when it grows with a longer name.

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

} // namespace

class tst_Placement : public QObject {
    Q_OBJECT
private slots:
    void wholeOnTheScreenAndClearOfTheMainWindowWhereThereIsRoom_data() {
        QTest::addColumn<QRect>("screen"); // its available area
        QTest::addColumn<QRect>("frame");  // the main window's
        QTest::addColumn<int>("side");
        QTest::newRow("wide screen, main window at the left edge")
            << QRect(0, 0, 1920, 1080) << QRect(0, 10, 600, 500) << int(Side::Right);
        QTest::newRow("main window at the right edge")
            << QRect(0, 0, 1920, 1080) << QRect(1320, 10, 600, 500) << int(Side::Left);
        QTest::newRow("main window at the top, little room beside")
            << QRect(0, 0, 1280, 1024) << QRect(300, 0, 700, 400) << int(Side::Below);
        QTest::newRow("main window at the bottom, little room beside")
            << QRect(0, 0, 1280, 1024) << QRect(300, 624, 700, 400) << int(Side::Above);
        QTest::newRow("a panel above the available area")
            << QRect(0, 28, 1280, 996) << QRect(0, 28, 600, 500) << int(Side::Right);
        QTest::newRow("1024 × 768, room for a narrow window at the right")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 600, 500) << int(Side::Right);
        QTest::newRow("800 × 600, main window centred")
            << QRect(0, 0, 800, 600) << QRect(150, 100, 500, 400) << int(Side::FarSide);
        QTest::newRow("800 × 600, main window at the left")
            << QRect(0, 0, 800, 600) << QRect(0, 100, 500, 400) << int(Side::FarSide);
        QTest::newRow("640 × 480, main window filling it")
            << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << int(Side::FarSide);
        QTest::newRow("main window larger than the screen")
            << QRect(0, 0, 800, 600) << QRect(-50, -20, 900, 700) << int(Side::FarSide);
        QTest::newRow("second screen right of the first")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 10, 600, 500) << int(Side::Right);
        QTest::newRow("second screen left of the first, at its right edge")
            << QRect(-1280, 0, 1280, 1024) << QRect(-690, 10, 690, 500) << int(Side::Left);
        QTest::newRow("small second screen below the first")
            << QRect(0, 1080, 800, 600) << QRect(200, 1100, 450, 560) << int(Side::FarSide);
    }

    void wholeOnTheScreenAndClearOfTheMainWindowWhereThereIsRoom() {
        QFETCH(QRect, screen);
        QFETCH(QRect, frame);
        QFETCH(int, side);
        const Side chosen = sideFor(frame, kLeastHeight, kExtra, screen);
        QCOMPARE(int(chosen.where), side);
        QVERIFY(chosen.widthLimit <= kWidest);
        // As the window fits itself: no wider nor taller than it may be.
        const QSize size(
            std::clamp(kWanted.width(), std::min(kNarrowest, chosen.widthLimit), chosen.widthLimit),
            std::min(kWanted.height(), chosen.heightLimit));
        const QPoint at = placeAt(chosen, frame, size, kExtra, screen);
        const QRect outer(at, size + kExtra);
        QVERIFY2(screen.contains(outer), qPrintable(QStringLiteral("%1, %2, %3 × %4")
                                                        .arg(outer.x())
                                                        .arg(outer.y())
                                                        .arg(outer.width())
                                                        .arg(outer.height())));
        if (chosen.where != Side::FarSide)
            QVERIFY(!outer.intersects(frame));

        // Narrow for a short name, then re-fitted to the widest it may be.
        const QSize narrow(std::min(kNarrowest, chosen.widthLimit) / 2, size.height());
        const QPoint first = placeAt(chosen, frame, narrow, kExtra, screen);
        QVERIFY(screen.contains(QRect(first, narrow + kExtra)));
        const QPoint grown = withinScreen(QRect(first, size), kExtra, screen);
        QVERIFY(screen.contains(QRect(grown, size + kExtra)));
    }
};

QTEST_MAIN(tst_Placement)
#include "tst_placement.moc"
