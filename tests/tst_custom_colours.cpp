// The custom colour window: its grid, its codes, and how a swatch click
// reaches the main window's name.

#include "custom_colours/frm_custom_colors.h"
#include "custom_colours/swatch_codes.h"
#include "forms/message_box.h"
#include "program_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace hueloom::custom_colours;

class tst_CustomColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void codesFollowTheGrid_data();
    void codesFollowTheGrid();
    void digitLevelsAreRoundedToEightBits();
    void indexOutsideTheGridIsRefused();

    void windowHasTheDesignedGrid();
    void swatchesShowTheirColour();
    void swatchClicksAppendToTheNameAndReturnTheFocus();
    void codeGoesAfterExistingTextWhateverTheSelection();
    void oneWindowAndSecondClickOnlyBringsItForward();
    void closedWindowReopensAsDesigned();
    void mainWindowStaysUsableBesideIt();
    void swatchAfterMainWindowClosedReopensMainWindow();
    void closingMainWindowKeepsTheProgramRunning();

private:
    QWidget* mainWindow() { return m_fixture->mainWindow(); }
    QWidget* colourWindow() { return m_fixture->program->frmCustomColors().form().window(); }
    QLineEdit* nameBox() { return mainWindow()->findChild<QLineEdit*>(u"txtNamebox"_s); }
    QPushButton* swatch(int index) {
        return colourWindow()->findChild<QPushButton*>(u"cmdCustomColors_%1"_s.arg(index));
    }
    void openColourWindow() {
        QTest::mouseClick(mainWindow()->findChild<QWidget*>(u"CustomColors"_s), Qt::LeftButton);
        QVERIFY(colourWindow());
        QVERIFY(QTest::qWaitForWindowActive(colourWindow()));
    }
    void clickSwatch(int index) { QTest::mouseClick(swatch(index), Qt::LeftButton); }

    std::optional<ProgramFixture> m_fixture;
};

void tst_CustomColours::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
}

void tst_CustomColours::init() {
    m_fixture.emplace();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

void tst_CustomColours::cleanup() {
    m_fixture.reset();
}

void tst_CustomColours::codesFollowTheGrid_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<uint>("colour");
    QTest::newRow("top left") << 0 << u"^c000"_s << 0x000000u;
    QTest::newRow("red rises along a row") << 9 << u"^c900"_s << 0xFF0000u;
    QTest::newRow("second row") << 13 << u"^c330"_s << 0x555500u;
    QTest::newRow("third row") << 27 << u"^c750"_s << 0xC68E00u;
    QTest::newRow("fourth row") << 38 << u"^c880"_s << 0xE3E300u;
    QTest::newRow("fifth row starts cyan") << 40 << u"^c099"_s << 0x00FFFFu;
    QTest::newRow("fifth row ends white") << 49 << u"^c999"_s << 0xFFFFFFu;
    QTest::newRow("sixth row") << 56 << u"^c667"_s << 0xAAAAC6u;
    QTest::newRow("seventh row") << 61 << u"^c156"_s << 0x1C8EAAu;
    QTest::newRow("eighth row") << 72 << u"^c245"_s << 0x39718Eu;
    QTest::newRow("bottom left") << 80 << u"^c014"_s << 0x001C71u;
    QTest::newRow("bottom right") << 89 << u"^c914"_s << 0xFF1C71u;
}

void tst_CustomColours::codesFollowTheGrid() {
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(uint, colour);
    QCOMPARE(customColourCode(std::int16_t(index)), code);
    QCOMPARE(swatchColour(index), colour);
}

void tst_CustomColours::digitLevelsAreRoundedToEightBits() {
    const int levels[] = {0x00, 0x1C, 0x39, 0x55, 0x71, 0x8E, 0xAA, 0xC6, 0xE3, 0xFF};
    for (int digit = 0; digit <= 9; ++digit)
        QCOMPARE(digitLevel(digit), levels[digit]);
}

void tst_CustomColours::indexOutsideTheGridIsRefused() {
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, customColourCode(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, customColourCode(90));
}

void tst_CustomColours::windowHasTheDesignedGrid() {
    openColourWindow();
    QWidget* window = colourWindow();
    QCOMPARE(window->windowTitle(), u"Custom Colour"_s);
    QCOMPARE(window->size(), QSize(178, 163));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window->findChildren<QPushButton*>().size(), 90);

    // 17-pixel buttons on a 16-pixel pitch: neighbours share one pixel.
    QCOMPARE(swatch(0)->geometry(), QRect(8, 8, 17, 17));
    QCOMPARE(swatch(1)->geometry(), QRect(24, 8, 17, 17));
    QCOMPARE(swatch(10)->geometry(), QRect(8, 24, 17, 17));
    QCOMPARE(swatch(89)->geometry(), QRect(152, 136, 17, 17));
    for (int index : {0, 45, 89}) {
        QCOMPARE(swatch(index)->text(), QString());
        QCOMPARE(swatch(index)->cursor().shape(), Qt::CrossCursor);
    }

    // Tab runs through the grid row by row.
    QCOMPARE(QApplication::focusWidget(), swatch(0));
    for (int index = 1; index <= 11; ++index) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), swatch(index));
    }
}

void tst_CustomColours::swatchesShowTheirColour() {
    openColourWindow();
    for (int index : {0, 9, 40, 56, 89}) {
        const QImage face = swatch(index)->grab().toImage();
        const QPoint centre(face.width() / 2, face.height() / 2);
        QCOMPARE(face.pixel(centre) & 0xFFFFFF, swatchColour(index));
    }
}

void tst_CustomColours::swatchClicksAppendToTheNameAndReturnTheFocus() {
    openColourWindow();
    clickSwatch(0);
    QCOMPARE(nameBox()->text(), u"^c000"_s);
    QTRY_COMPARE(QApplication::activeWindow(), mainWindow());
    QCOMPARE(QApplication::focusWidget(), nameBox());
    QCOMPARE(nameBox()->cursorPosition(), 5);

    // The window stays open for the next swatch.
    QVERIFY(colourWindow()->isVisible());
    clickSwatch(49);
    QCOMPARE(nameBox()->text(), u"^c000^c999"_s);
    clickSwatch(89);
    clickSwatch(40);
    QCOMPARE(nameBox()->text(), u"^c000^c999^c914^c099"_s);
    QTRY_COMPARE(QApplication::focusWidget(), nameBox());
    QCOMPARE(nameBox()->cursorPosition(), 20);
    QVERIFY(!nameBox()->hasSelectedText());
}

void tst_CustomColours::codeGoesAfterExistingTextWhateverTheSelection() {
    QTest::keyClicks(nameBox(), u"Player"_s);
    nameBox()->setSelection(1, 3);
    openColourWindow();
    clickSwatch(13);
    QCOMPARE(nameBox()->text(), u"Player^c330"_s);
    QTRY_COMPARE(QApplication::focusWidget(), nameBox());
    QVERIFY(!nameBox()->hasSelectedText());

    nameBox()->setCursorPosition(2);
    clickSwatch(20);
    QCOMPARE(nameBox()->text(), u"Player^c330^c050"_s);
    QCOMPARE(nameBox()->cursorPosition(), 16);
}

void tst_CustomColours::oneWindowAndSecondClickOnlyBringsItForward() {
    openColourWindow();
    QWidget* first = colourWindow();
    swatch(5)->setFocus();
    QTest::mouseClick(mainWindow()->findChild<QWidget*>(u"CustomColors"_s), Qt::LeftButton);
    QCOMPARE(colourWindow(), first);
    QCOMPARE(first->focusWidget(), swatch(5));
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        open += widget->objectName() == u"frmCustomColors"_s && widget->isVisible();
    QCOMPARE(open, 1);
}

void tst_CustomColours::closedWindowReopensAsDesigned() {
    openColourWindow();
    swatch(33)->setFocus();
    colourWindow()->close();
    QVERIFY(!m_fixture->program->frmCustomColors().form().isOpen());
    openColourWindow();
    QCOMPARE(colourWindow()->findChildren<QPushButton*>().size(), 90);
    QCOMPARE(swatch(33)->geometry(), QRect(56, 56, 17, 17));
    QCOMPARE(QApplication::focusWidget(), swatch(0));
}

void tst_CustomColours::mainWindowStaysUsableBesideIt() {
    openColourWindow();
    QTest::keyClicks(nameBox(), u"ab"_s);
    QTest::mouseClick(mainWindow()->findChild<QWidget*>(u"color_1"_s), Qt::LeftButton);
    QTest::mouseClick(mainWindow()->findChild<QWidget*>(u"cmdGenerate"_s), Qt::LeftButton);
    QCOMPARE(mainWindow()->findChild<QLineEdit*>(u"txtPreview"_s)->text(),
             u"bind n \"seta ui_name 'ab^1'\""_s);
    QVERIFY(colourWindow()->isVisible());
}

void tst_CustomColours::swatchAfterMainWindowClosedReopensMainWindow() {
    hueloom::forms::MessageRecorder recorder;
    QTest::keyClicks(nameBox(), u"old"_s);
    openColourWindow();
    mainWindow()->close();
    QVERIFY(!m_fixture->program->frmHueloom().form().isOpen());

    clickSwatch(7);
    QVERIFY(m_fixture->program->frmHueloom().form().isOpen());
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    // A fresh main window: the old name went with the closed one.
    QCOMPARE(nameBox()->text(), u"^c700"_s);
    QCOMPARE(QApplication::focusWidget(), nameBox());
    QVERIFY(recorder.messages.isEmpty());
}

void tst_CustomColours::closingMainWindowKeepsTheProgramRunning() {
    openColourWindow();
    mainWindow()->close();
    QVERIFY(!m_fixture->program->frmHueloom().form().isOpen());
    QVERIFY(colourWindow()->isVisible());
    // The colour window is the one left open; the player can go on there.
    clickSwatch(1);
    QCOMPARE(nameBox()->text(), u"^c100"_s);
}

QTEST_MAIN(tst_CustomColours)
#include "tst_custom_colours.moc"
