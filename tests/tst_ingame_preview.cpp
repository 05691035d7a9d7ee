// The in-game preview beside the program's own windows: how it opens, that
// it follows the main window's boxes, and the gradient it puts in the name.

#include "custom_colours/frm_custom_colors.h"
#include "ingame_preview/preview_window.h"
#include "program_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

class tst_InGamePreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void notThereUntilAskedFor();
    void f2OpensItBesideTheMainWindowKeepingTheFocus_data();
    void f2OpensItBesideTheMainWindowKeepingTheFocus();
    void nameBoxMenuOpensItFromItsFirstEntry();
    void followsEveryChangeOfTheNameAndTheKey();
    void catchesUpWithTheNameWhenOpenedAgain();
    void saysWhatTheGameDoesWithTheBind();
    void showsThatThereIsNoNameOnceTheMainWindowCloses();
    void gradientGoesIntoTheNameAsOneEditToUndo();

private:
    QWidget* mainWindow() const { return m_fixture->mainWindow(); }
    QLineEdit* nameBox() const {
        return ProgramFixture::control<QLineEdit>(mainWindow(), u"txtNamebox"_s);
    }
    hueloom::ingame_preview::PreviewWindow& preview() const {
        return m_fixture->program->preview();
    }
    QString previewText(const QString& label) const {
        return ProgramFixture::control<QLabel>(&preview(), label)->text();
    }
    QString drawnName() const {
        return ProgramFixture::control(&preview(), u"nameCanvas"_s)->accessibleDescription();
    }

    std::optional<ProgramFixture> m_fixture;
};

void tst_InGamePreview::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
}

void tst_InGamePreview::init() {
    m_fixture.emplace();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

void tst_InGamePreview::cleanup() {
    m_fixture.reset();
}

void tst_InGamePreview::notThereUntilAskedFor() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible() || widget == mainWindow(), qPrintable(widget->objectName()));
}

void tst_InGamePreview::f2OpensItBesideTheMainWindowKeepingTheFocus_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("the main window's name box") << u"txtNamebox"_s;
    QTest::newRow("the main window's key box") << u"txtBindDisplay"_s;
    QTest::newRow("a colour button") << u"color_1"_s;
    QTest::newRow("the custom colour window") << u"cmdCustomColors_9"_s;
}

void tst_InGamePreview::f2OpensItBesideTheMainWindowKeepingTheFocus() {
    QFETCH(QString, from);
    QWidget* window = mainWindow();
    if (from.startsWith(u"cmdCustomColors"_s)) {
        m_fixture->program->frmCustomColors().form().show();
        window = m_fixture->program->frmCustomColors().form().window();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QWidget* focused = ProgramFixture::control(window, from);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_F2);
    QVERIFY(preview().isVisible());
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!preview().frameGeometry().intersects(mainWindow()->frameGeometry()));
}

void tst_InGamePreview::nameBoxMenuOpensItFromItsFirstEntry() {
    QLineEdit* box = nameBox();
    QTimer::singleShot(0, box, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().constFirst()->text(), u"In-game preview"_s);
        menu->actions().constFirst()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    QVERIFY(preview().isVisible());
}

void tst_InGamePreview::followsEveryChangeOfTheNameAndTheKey() {
    m_fixture->program->showPreview();
    QTest::keyClicks(nameBox(), u"Vex"_s);
    QCOMPARE(drawnName(), u"Vex in white"_s);
    QTest::mouseClick(ProgramFixture::control(mainWindow(), u"color_1"_s), Qt::LeftButton);
    QTest::keyClicks(nameBox(), u"tor"_s);
    QCOMPARE(drawnName(), u"Vex in white, tor in red"_s);
    m_fixture->program->frmCustomColors().cmdCustomColors_Click(40); // ^c099
    QTest::keyClicks(nameBox(), u"!"_s);
    QCOMPARE(drawnName(), u"Vex in white, tor in red, ! in cyan"_s);
    QVERIFY(previewText(u"counts"_s).startsWith(u"7 characters show in the game"_s));
    QTest::mouseClick(ProgramFixture::control(mainWindow(), u"cmdClear"_s), Qt::LeftButton);
    QCOMPARE(drawnName(), u"nothing"_s);
}

void tst_InGamePreview::catchesUpWithTheNameWhenOpenedAgain() {
    m_fixture->program->showPreview();
    QTest::keyClicks(nameBox(), u"Vex"_s);
    preview().close();
    QTest::keyClicks(nameBox(), u"tor"_s);
    ProgramFixture::control<QLineEdit>(mainWindow(), u"txtBindDisplay"_s)->setText(u"F5"_s);
    m_fixture->program->showPreview();
    QCOMPARE(drawnName(), u"Vextor in white"_s);
    QVERIFY(previewText(u"counts"_s).startsWith(u"6 characters show in the game"_s));
    QCOMPARE(previewText(u"bindFindings"_s), u"The key sets exactly this name."_s);
}

void tst_InGamePreview::saysWhatTheGameDoesWithTheBind() {
    m_fixture->program->showPreview();
    nameBox()->setText(u"Vex;tor"_s);
    QVERIFY(previewText(u"findings"_s).contains(u"“;”"_s));
    QVERIFY(previewText(u"bindFindings"_s).contains(u"tor"_s));
    ProgramFixture::control<QLineEdit>(mainWindow(), u"txtBindDisplay"_s)->setText(u"F5"_s);
    nameBox()->setText(u"Vex"_s);
    QCOMPARE(previewText(u"bindFindings"_s), u"The key sets exactly this name."_s);
}

void tst_InGamePreview::showsThatThereIsNoNameOnceTheMainWindowCloses() {
    m_fixture->program->showPreview();
    nameBox()->setText(u"^1Vex"_s);
    mainWindow()->close();
    QCOMPARE(previewText(u"counts"_s), u"No name: the main window is closed."_s);
    QVERIFY(drawnName().contains(u"closed"_s));
    QVERIFY(!ProgramFixture::control<QPushButton>(&preview(), u"applyGradient"_s)->isEnabled());
}

void tst_InGamePreview::gradientGoesIntoTheNameAsOneEditToUndo() {
    m_fixture->program->showPreview();
    QTest::keyClicks(nameBox(), u"Vextor"_s);
    QVERIFY(previewText(u"gradientCost"_s).contains(u"6 now, 30 with the gradient"_s));
    QTest::mouseClick(ProgramFixture::control(&preview(), u"applyGradient"_s), Qt::LeftButton);
    // From red (900) to blue (009), the default ends: exact at both ends,
    // the shortest codes in between.
    QCOMPARE(nameBox()->text(), u"^1V^c723e^c635x^c436t^c228o^4r"_s);
    nameBox()->setFocus();
    QTest::keyClick(nameBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(nameBox()->text(), u"Vextor"_s);
}

QTEST_MAIN(tst_InGamePreview)
#include "tst_ingame_preview.moc"
