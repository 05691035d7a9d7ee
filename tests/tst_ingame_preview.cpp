// The in-game preview beside the program's own windows: how it opens, that
// it follows the main window's boxes, and the gradient it puts in the name.

#include "custom_colours/frm_custom_colors.h"
#include "ingame_preview/name_picture.h"
#include "ingame_preview/preview_window.h"
#include "program_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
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
    void iconCodesTypedWithoutAnInstallation_data();
    void iconCodesTypedWithoutAnInstallation();
    void catchesUpWithTheNameWhenOpenedAgain();
    void saysWhatTheGameDoesWithTheBind();
    void showsThatThereIsNoNameOnceTheMainWindowCloses();
    void gradientGoesIntoTheNameAsOneEditToUndo();
    void applyingTheGradientTwiceChangesNothingMore();
    void escapeClosesIt();
    void keepsBesideTheMainWindowWithinItsWidth_data();
    void keepsBesideTheMainWindowWithinItsWidth();
    void shrinksAgainWhenTheNameGetsShorter();
    void opensBelowTheMainWindowWithoutRoomBeside();
    void neverCoversTheBoxesTypedIn();
    void noNameSentenceIsNeverCutOff();
    void findingsAgreeWithWhatTheKeySetsAndAreSaidOnce_data();
    void findingsAgreeWithWhatTheKeySetsAndAreSaidOnce();
    void eachFindingIsItsOwnItemInNamedContainers();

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
    // The findings of one list, as the player reads them, one per item.
    QStringList findings(const QString& list) const {
        QStringList items;
        for (const QLabel* item :
             ProgramFixture::control(&preview(), list)->findChildren<QLabel*>(u"finding"_s)) {
            if (item->isVisible())
                items.append(item->text());
        }
        return items;
    }
    // Leaves room for the preview right of the main window.
    void moveMainWindowLeft() const {
        const QRect screen = mainWindow()->screen()->availableGeometry();
        mainWindow()->move(screen.topLeft() + QPoint(10, 10));
    }
    // Whether the widget shows whole inside the preview's window.
    bool wholeInView(const QWidget* widget) const {
        const QRect inWindow(widget->mapTo(&preview(), QPoint()), widget->size());
        return widget->isVisible() && preview().rect().contains(inWindow) &&
               widget->visibleRegion().boundingRect() == widget->rect();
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
    // The offscreen screen has room beside the main window only on one side.
    moveMainWindowLeft();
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

void tst_InGamePreview::iconCodesTypedWithoutAnInstallation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("a key nothing defines") << u"a^iabc"_s << false;
    QTest::newRow("a weapon's key in capitals") << u"^IW06"_s << false;
    QTest::newRow("a key the game writes that nothing defines") << u"^ixxx"_s << false;
    QTest::newRow("a menu's key") << u"^iarr"_s << true;
    QTest::newRow("the quad damage") << u"^iqad"_s << true;
}

// No installation is chosen (none found, none named): the places draw with
// their stand-in, which draws the icons the game's own files define, and
// the findings say that any other key draws nothing.
void tst_InGamePreview::iconCodesTypedWithoutAnInstallation() {
    QFETCH(QString, name);
    QFETCH(bool, drawn);
    m_fixture->program->showPreview();
    QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    QTest::keyClicks(nameBox(), name);
    QCOMPARE(nameBox()->text(), name);
    QVERIFY(previewText(u"placeStatus"_s).startsWith(u"Drawn with a stand-in font: "_s));
    const QString said = findings(u"findings"_s).join(u'\n');
    QCOMPARE(said.contains(u"so the game draws nothing for it"_s), !drawn);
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
    QCOMPARE(findings(u"bindFindings"_s), QStringList{u"The key sets exactly this name."_s});
}

void tst_InGamePreview::saysWhatTheGameDoesWithTheBind() {
    m_fixture->program->showPreview();
    nameBox()->setText(u"Vex;tor"_s);
    QVERIFY(findings(u"findings"_s).join(u'\n').contains(u"“;”"_s));
    QVERIFY(findings(u"bindFindings"_s).join(u'\n').contains(u"tor"_s));
    ProgramFixture::control<QLineEdit>(mainWindow(), u"txtBindDisplay"_s)->setText(u"F5"_s);
    nameBox()->setText(u"Vex"_s);
    QCOMPARE(findings(u"bindFindings"_s), QStringList{u"The key sets exactly this name."_s});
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

void tst_InGamePreview::applyingTheGradientTwiceChangesNothingMore() {
    m_fixture->program->showPreview();
    nameBox()->setText(u"^3Big ^^1Vex^Iw06 it's!"_s);
    QWidget* apply = ProgramFixture::control(&preview(), u"applyGradient"_s);
    QTest::mouseClick(apply, Qt::LeftButton);
    const QString once = nameBox()->text();
    QVERIFY(once != u"^3Big ^^1Vex^Iw06 it's!"_s);
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(nameBox()->text(), once);
}

void tst_InGamePreview::escapeClosesIt() {
    m_fixture->program->showPreview();
    preview().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview()));
    QTest::keyClick(&preview(), Qt::Key_Escape);
    QVERIFY(!preview().isVisible());
    QVERIFY(mainWindow()->isVisible());
}

void tst_InGamePreview::keepsBesideTheMainWindowWithinItsWidth_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a 105-byte gradient name")
        << u"^1V^c723e^c635x^c436t^c228o^4r^1V^c723e^c635x^c436t^c228o^4r^1V^c723e^c635x^c436t"
           u"^c228o^4r^1V^c723e^c635x^c436t^c2"_s;
    QTest::newRow("1500 characters") << QString(1500, u'W');
    QTest::newRow("2000 semicolons") << QString(2000, u';');
    // Wider than any picture of a name is ever drawn.
    QTest::newRow("130 000 characters") << QString(130000, u'W');
}

// However long the name, the window keeps its width, leaves the main window
// clear, and keeps the counts and the console's line in view.
void tst_InGamePreview::keepsBesideTheMainWindowWithinItsWidth() {
    QFETCH(QString, name);
    moveMainWindowLeft();
    nameBox()->setText(name);
    m_fixture->program->showPreview();
    QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    const QRect screen = mainWindow()->screen()->availableGeometry();
    const QRect main = mainWindow()->frameGeometry();
    const QRect frame = preview().frameGeometry();
    // Beside the main window, no wider than the room there; else below it.
    const bool beside = frame.left() > main.right() || frame.right() < main.left();
    QVERIFY(beside);
    const int room =
        frame.left() > main.right() ? screen.right() - main.right() : main.left() - screen.left();
    const int widest = beside ? std::min(640, room) : 640;
    QVERIFY2(preview().width() <= widest, qPrintable(QString::number(preview().width())));
    QVERIFY(!frame.intersects(main));
    QVERIFY(preview().height() <= screen.height());
    QVERIFY(wholeInView(ProgramFixture::control(&preview(), u"counts"_s)));
    for (const QString& canvas : {u"nameCanvas"_s, u"consoleCanvas"_s})
        QVERIFY(ProgramFixture::control(&preview(), canvas)->width() <=
                hueloom::ingame_preview::kMaxPictureSide);

    // The console's line shows its own end, in the console's orange.
    QWidget* console = ProgramFixture::control(&preview(), u"consoleCanvas"_s);
    QVERIFY(console->visibleRegion().boundingRect().height() > 0);
    auto* row = qobject_cast<QScrollArea*>(console->parentWidget()->parentWidget());
    QVERIFY(row);
    const QImage strip = row->viewport()->grab().toImage();
    int lit = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x)
            lit += qRed(strip.pixel(x, y)) > 120;
    }
    QVERIFY2(lit > 20, "the console's line is blank");

    // Typing on keeps all of it so.
    QTest::keyClicks(nameBox(), u"abc"_s);
    QVERIFY(preview().width() <= widest);
    QVERIFY(!preview().frameGeometry().intersects(main));
}

void tst_InGamePreview::shrinksAgainWhenTheNameGetsShorter() {
    moveMainWindowLeft();
    m_fixture->program->showPreview();
    QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    const int narrow = preview().width();
    nameBox()->setText(QString(60, u'W'));
    const int wide = preview().width();
    QVERIFY2(wide > narrow, qPrintable(u"%1 %2"_s.arg(wide).arg(narrow)));
    nameBox()->setText(u"Vex"_s);
    QCOMPARE(preview().width(), narrow);
}

void tst_InGamePreview::opensBelowTheMainWindowWithoutRoomBeside() {
    const QRect screen = mainWindow()->screen()->availableGeometry();
    // The main window in the middle of the screen's width, no room for the
    // narrowest preview on either side.
    mainWindow()->setGeometry(QRect(QPoint(0, 0), mainWindow()->size())
                                  .translated(screen.left() + 200, screen.top() + 10));
    mainWindow()->resize(screen.width() - 400, mainWindow()->height());
    m_fixture->program->showPreview();
    QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    QVERIFY(!preview().frameGeometry().intersects(mainWindow()->frameGeometry()));
    QVERIFY(preview().geometry().top() > mainWindow()->frameGeometry().bottom());
    QVERIFY(preview().width() <= 640);
}

void tst_InGamePreview::neverCoversTheBoxesTypedIn() {
    // The main window centred on a screen with no room for the preview
    // beside it, nor below or above it.
    const QRect screen = mainWindow()->screen()->availableGeometry();
    mainWindow()->move(screen.center() - mainWindow()->rect().center());
    nameBox()->setText(QString(36, u'a'));
    m_fixture->program->showPreview();
    QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    const auto onScreen = [](const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    const QRect frame = preview().frameGeometry();
    QVERIFY(screen.contains(frame));
    QVERIFY(!frame.intersects(onScreen(nameBox())));
    QVERIFY(
        !frame.intersects(onScreen(ProgramFixture::control(mainWindow(), u"txtBindDisplay"_s))));
    QVERIFY(preview().width() >= 240);
    // The player types on where the name shows.
    QTest::keyClicks(nameBox(), u"bc"_s);
    QVERIFY(!preview().frameGeometry().intersects(onScreen(nameBox())));
}

void tst_InGamePreview::noNameSentenceIsNeverCutOff() {
    // Room beside the main window: a centred one leaves the preview only the
    // narrow room beside its boxes, where the rows scroll.
    moveMainWindowLeft();
    m_fixture->program->showPreview();
    QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    nameBox()->setText(QString(300, u'W'));
    mainWindow()->close();
    auto* counts = ProgramFixture::control<QLabel>(&preview(), u"counts"_s);
    QCOMPARE(counts->text(), u"No name: the main window is closed."_s);
    QVERIFY(counts->height() >= counts->heightForWidth(counts->width()));
    QVERIFY(wholeInView(counts));
    // The drawn sentence fits its row whole, from its start.
    QWidget* canvas = ProgramFixture::control(&preview(), u"nameCanvas"_s);
    auto* row = qobject_cast<QScrollArea*>(canvas->parentWidget()->parentWidget());
    QVERIFY(row);
    QVERIFY(canvas->minimumWidth() <= row->viewport()->width());
    QCOMPARE(row->horizontalScrollBar()->value(), 0);
}

void tst_InGamePreview::findingsAgreeWithWhatTheKeySetsAndAreSaidOnce_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameSet");
    QTest::newRow("a semicolon leaves the quote open") << u"Vex;tor"_s << u""_s;
    QTest::newRow("two semicolons") << u"a;b;c"_s << u""_s;
    QTest::newRow("an apostrophe") << u"it's"_s << u"it s"_s;
    QTest::newRow("a double quote") << u"Vex\"tor"_s << u""_s;
    QTest::newRow("an apostrophe after a semicolon") << u"a;it's"_s << u""_s;
    QTest::newRow("an empty name") << QString() << QString();
    QTest::newRow("digits") << u"1337"_s << u"1337"_s;
}

void tst_InGamePreview::findingsAgreeWithWhatTheKeySetsAndAreSaidOnce() {
    QFETCH(QString, name);
    QFETCH(QString, nameSet);
    m_fixture->program->showPreview();
    nameBox()->setText(name);
    const QStringList all = findings(u"findings"_s) + findings(u"bindFindings"_s);
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    for (const QString& finding : all) {
        QVERIFY2(!finding.contains(u"sets the name"_s) ||
                     finding.contains(u"sets the name to “%1”"_s.arg(nameSet)),
                 qPrintable(finding));
        QVERIFY2(!finding.contains(u"only up to"_s), qPrintable(finding));
    }
    QCOMPARE(ProgramFixture::control(&preview(), u"gameNameCanvas"_s)->accessibleDescription(),
             nameSet.isEmpty() ? u"nothing"_s : nameSet + u" in white"_s);
}

void tst_InGamePreview::eachFindingIsItsOwnItemInNamedContainers() {
    m_fixture->program->showPreview();
    nameBox()->setText(u"^0Vex;to'r%"_s);
    const QList<QLabel*> items =
        ProgramFixture::control(&preview(), u"findings"_s)->findChildren<QLabel*>(u"finding"_s);
    QStringList names;
    for (const QLabel* item : items) {
        if (!item->isVisible())
            continue;
        QCOMPARE(item->accessibleName(), item->text());
        QVERIFY(!item->text().contains(u'\n'));
        names.append(item->accessibleName());
    }
    QVERIFY(names.size() >= 4);
    // The drawn names keep their words for the colours.
    QCOMPARE(ProgramFixture::control(&preview(), u"nameCanvas"_s)->accessibleDescription(),
             u"Vex;to'r% in white"_s);
    // Every container a screen reader enters has a name of its own.
    QStringList containers;
    for (const QWidget* widget : preview().findChildren<QWidget*>()) {
        QString name = widget->accessibleName();
        if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            name = box->title();
        else if (!qobject_cast<const QScrollArea*>(widget) &&
                 widget->objectName() != u"findings"_s && widget->objectName() != u"bindFindings"_s)
            continue;
        QVERIFY2(!name.isEmpty(), widget->metaObject()->className());
        QVERIFY2(!containers.contains(name), qPrintable(u"two containers named "_s + name));
        containers.append(name);
    }
    QVERIFY(containers.size() >= 8);
}

QTEST_MAIN(tst_InGamePreview)
#include "tst_ingame_preview.moc"
