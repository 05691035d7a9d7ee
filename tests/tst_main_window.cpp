// The main window driven as a player drives it: clicks, typing, Tab.

#include "forms/message_box.h"
#include "program_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsAloneWithTheCaretInAnEmptyNameBox();
    void windowHasTheDesignedFrame();
    void controlsSitWhereTheDesignPutsThem_data();
    void controlsSitWhereTheDesignPutsThem();
    void tabVisitsControlsInTheDesignedOrder();
    void fontsAreTheSystemFontWithBoldWhereDesigned();
    void colourButtonsAppendZeroToEightFromLeftToRight();
    void iconButtonsAppendTheirCodesFromLeftToRight();
    void codesAccumulateInClickOrder();
    void appendsCodeAtEndWhateverTheSelection();
    void tabIntoNameBoxPutsCaretAtEnd();
    void clickIntoNameBoxPutsCaretAtEnd();
    void clickThatActivatesTheWindowKeepsTheFocusRule();
    void boxesHaveNoLengthLimit();
    void keyAndPreviewBoxesSelectAllOnFocus_data();
    void keyAndPreviewBoxesSelectAllOnFocus();
    void previewBuildsTheBindLine();
    void previewStaysUntilPressedAgain();
    void previewSaysWhatTheGameWouldDoInstead_data();
    void previewSaysWhatTheGameWouldDoInstead();
    void clearResetsTheThreeBoxes();
    void enterAndEscapePressNothing();
    void pastedLineBreaksNeverReachABox();
    void copyWithEmptyPreviewRefusesAndOpensNothing();
    void exitClosesEveryWindow();

private:
    QWidget* mainWindow() const { return m_fixture->mainWindow(); }
    template <typename T = QWidget> T* find(const QString& name) const {
        return ProgramFixture::control<T>(mainWindow(), name);
    }
    QLineEdit* nameBox() const { return find<QLineEdit>(u"txtNamebox"_s); }
    QLineEdit* keyBox() const { return find<QLineEdit>(u"txtBindDisplay"_s); }
    QLineEdit* previewBox() const { return find<QLineEdit>(u"txtPreview"_s); }
    void click(const QString& name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    static QStringList visibleTopLevels();

    std::optional<ProgramFixture> m_fixture;
};

void tst_MainWindow::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
}

void tst_MainWindow::init() {
    m_fixture.emplace();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

void tst_MainWindow::cleanup() {
    m_fixture.reset();
}

QStringList tst_MainWindow::visibleTopLevels() {
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names.append(widget->objectName());
    }
    names.sort();
    return names;
}

void tst_MainWindow::startsAloneWithTheCaretInAnEmptyNameBox() {
    QCOMPARE(visibleTopLevels(), QStringList{u"frmHueloom"_s});
    QCOMPARE(mainWindow()->windowTitle(), u"Vextor's Hueloom V 1.2"_s);
    QTRY_COMPARE(QApplication::focusWidget(), nameBox());
    QCOMPARE(nameBox()->text(), QString());
    QCOMPARE(nameBox()->cursorPosition(), 0);
    QCOMPARE(previewBox()->text(), QString());
    QCOMPARE(keyBox()->text(), u"n"_s);
}

void tst_MainWindow::windowHasTheDesignedFrame() {
    QWidget* window = mainWindow();
    QCOMPARE(window->size(), QSize(303, 447));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
}

void tst_MainWindow::controlsSitWhereTheDesignPutsThem_data() {
    // Window coordinates in pixels, and how much of each control shows.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("visibleWidth");
    QTest::newRow("banner runs past the right edge") << u"Image1"_s << QRect(0, 0, 311, 62) << 303;
    QTest::newRow("frames run past the right edge") << u"Frame5"_s << QRect(0, 96, 305, 41) << 303;
    QTest::newRow("first frame covers the banner's foot")
        << u"Frame1"_s << QRect(0, 56, 305, 41) << 303;
    QTest::newRow("name box inside its frame") << u"txtNamebox"_s << QRect(8, 72, 289, 19) << 289;
    QTest::newRow("magenta between cyan and white")
        << u"color_9"_s << QRect(208, 112, 17, 17) << 17;
    QTest::newRow("wide icon button") << u"cmdIcon_2"_s << QRect(72, 280, 41, 33) << 41;
    QTest::newRow("label cut off by its frame") << u"Label1"_s << QRect(80, 336, 281, 17) << 223;
    QTest::newRow("key box") << u"txtBindDisplay"_s << QRect(40, 336, 17, 19) << 17;
    QTest::newRow("preview box") << u"txtPreview"_s << QRect(80, 368, 217, 25) << 217;
    QTest::newRow("exit button") << u"cmdExit"_s << QRect(224, 408, 65, 33) << 65;
}

void tst_MainWindow::controlsSitWhereTheDesignPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, visibleWidth);
    QWidget* control = find(name);
    const QPoint topLeft = control->mapTo(mainWindow(), QPoint(0, 0));
    QCOMPARE(QRect(topLeft, control->size()), geometry);
    QCOMPARE(control->visibleRegion().boundingRect().width(), visibleWidth);
}

void tst_MainWindow::tabVisitsControlsInTheDesignedOrder() {
    const QStringList expected{u"txtNamebox"_s,
                               u"cmdGradientstart_0"_s,
                               u"cmdGradientfinish_0"_s,
                               u"color_5"_s,
                               u"color_4"_s,
                               u"color_3"_s,
                               u"color_2"_s,
                               u"color_1"_s,
                               u"color_0"_s,
                               u"cmdIcon_0"_s,
                               u"cmdIcon_1"_s,
                               u"cmdIcon_2"_s,
                               u"cmdIcon_3"_s,
                               u"cmdIcon_4"_s,
                               u"cmdIcon_5"_s,
                               u"cmdIcon_6"_s,
                               u"cmdIcon_7"_s,
                               u"cmdIcon_8"_s,
                               u"cmdClear"_s,
                               u"cmdGenerate"_s,
                               u"cmdExit"_s,
                               u"color_9"_s,
                               u"color_8"_s,
                               u"color_7"_s,
                               u"CustomColors"_s,
                               u"txtPreview"_s,
                               u"cmdBackup"_s,
                               u"Cfgfile"_s,
                               u"txtBindDisplay"_s,
                               u"txtNamebox"_s};
    QTRY_COMPARE(QApplication::focusWidget(), nameBox());
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
}

void tst_MainWindow::fontsAreTheSystemFontWithBoldWhereDesigned() {
    // Where "MS Sans Serif" is missing, a face of similar metrics stands in.
    const QFontInfo used(nameBox()->font());
    QVERIFY2(QStringList({u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s,
                          u"Arial"_s, u"DejaVu Sans"_s})
                 .contains(used.family()),
             qPrintable(used.family()));
    QCOMPARE(nameBox()->font().pointSizeF(), 8.25);

    for (const QString& bold :
         {u"Label4"_s, u"Label1"_s, u"txtBindDisplay"_s, u"cmdBackup"_s, u"Cfgfile"_s})
        QVERIFY2(find(bold)->font().bold(), qPrintable(bold));
    for (const QString& regular : {u"txtNamebox"_s, u"cmdGenerate"_s, u"cmdClear"_s, u"cmdExit"_s,
                                   u"CustomColors"_s, u"cmdGradientstart_0"_s})
        QVERIFY2(!find(regular)->font().bold(), qPrintable(regular));
    QCOMPARE(find<QPushButton>(u"cmdClear"_s)->text(), u"Clear "_s);
}

void tst_MainWindow::colourButtonsAppendZeroToEightFromLeftToRight() {
    QList<QPushButton*> buttons;
    for (QPushButton* button : find(u"Frame5"_s)->findChildren<QPushButton*>())
        buttons.append(button);
    QCOMPARE(buttons.size(), 9);
    std::ranges::sort(buttons, {}, [](QPushButton* b) { return b->x(); });
    for (QPushButton* button : buttons) {
        QCOMPARE(button->text(), QString());
        QCOMPARE(button->cursor().shape(), Qt::UpArrowCursor);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(nameBox()->text(), u"^0^1^2^3^4^5^6^7^8"_s);
}

void tst_MainWindow::iconButtonsAppendTheirCodesFromLeftToRight() {
    QList<QPushButton*> buttons = find(u"Frame2"_s)->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 9);
    std::ranges::sort(buttons, {}, [](QPushButton* b) { return b->x(); });
    for (QPushButton* button : buttons)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(nameBox()->text(), u"^Iw01^Iw02^Iw03^Iw04^Iw05^Iw06^Iw07^Iw08^Iw00"_s);
}

void tst_MainWindow::codesAccumulateInClickOrder() {
    click(u"color_1"_s);
    click(u"cmdIcon_5"_s);
    click(u"cmdGradientstart_0"_s);
    click(u"cmdGradientfinish_0"_s);
    QCOMPARE(nameBox()->text(), u"^1^Iw06^+^-"_s);
    click(u"color_2"_s);
    click(u"color_2"_s);
    click(u"color_2"_s);
    QCOMPARE(nameBox()->text(), u"^1^Iw06^+^-^2^2^2"_s);
}

void tst_MainWindow::appendsCodeAtEndWhateverTheSelection() {
    QTest::keyClicks(nameBox(), u"abc"_s);
    nameBox()->setSelection(1, 1);
    click(u"color_0"_s);
    QCOMPARE(nameBox()->text(), u"abc^0"_s);
    QTRY_COMPARE(QApplication::focusWidget(), nameBox());
    QCOMPARE(nameBox()->cursorPosition(), 5);
    QVERIFY(!nameBox()->hasSelectedText());

    nameBox()->setFocus();
    nameBox()->setCursorPosition(1);
    click(u"cmdIcon_8"_s);
    QCOMPARE(nameBox()->text(), u"abc^0^Iw00"_s);
    QCOMPARE(nameBox()->cursorPosition(), 10);
    // Typing goes on at the end.
    QTest::keyClicks(nameBox(), u"d"_s);
    QCOMPARE(nameBox()->text(), u"abc^0^Iw00d"_s);
}

void tst_MainWindow::tabIntoNameBoxPutsCaretAtEnd() {
    nameBox()->setText(u"Player"_s);
    keyBox()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), keyBox());
    QTest::keyClick(keyBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), nameBox());
    QVERIFY(!nameBox()->hasSelectedText());
    QCOMPARE(nameBox()->cursorPosition(), 6);

    // Shift+Tab from the next control comes back the same way.
    QTest::keyClick(nameBox(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), nameBox());
    QVERIFY(!nameBox()->hasSelectedText());
    QCOMPARE(nameBox()->cursorPosition(), 6);
}

void tst_MainWindow::clickIntoNameBoxPutsCaretAtEnd() {
    nameBox()->setText(u"abc^0"_s);
    keyBox()->setFocus();
    QTest::mouseClick(nameBox(), Qt::LeftButton, {}, QPoint(4, nameBox()->height() / 2));
    QCOMPARE(QApplication::focusWidget(), nameBox());
    QVERIFY(!nameBox()->hasSelectedText());
    QCOMPARE(nameBox()->cursorPosition(), 5);
    QTest::keyClicks(nameBox(), u"x"_s);
    QCOMPARE(nameBox()->text(), u"abc^0x"_s);

    // Once the box has the focus, a click places the caret as usual.
    QTest::mouseClick(nameBox(), Qt::LeftButton, {}, QPoint(2, nameBox()->height() / 2));
    QCOMPARE(nameBox()->cursorPosition(), 0);
}

void tst_MainWindow::clickThatActivatesTheWindowKeepsTheFocusRule() {
    // The key box has the focus of a main window that another window made
    // inactive; a click into it activates the window and then lands in it.
    // The click counts as part of the activation within the double-click
    // interval, which is made long here so a slow machine cannot miss it.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
    hints->setMouseDoubleClickInterval(24 * 60 * 60 * 1000);
    keyBox()->setText(u"F5"_s);
    keyBox()->setFocus();
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    QTest::mouseClick(keyBox(), Qt::LeftButton, {}, QPoint(2, keyBox()->height() / 2));
    QCOMPARE(keyBox()->selectedText(), u"F5"_s);

    // A click that comes after the interval is an ordinary click into the
    // box that already has the focus: it places the caret.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    hints->setMouseDoubleClickInterval(0);
    mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    // Where the click lands in the text depends on the font: the box is
    // narrower than "F5" in some, and the centred text then starts left of it.
    const QPoint landing(2, keyBox()->height() / 2);
    const int caret = keyBox()->cursorPositionAt(landing);
    QTest::mouseClick(keyBox(), Qt::LeftButton, {}, landing);
    QCOMPARE(keyBox()->selectedText(), QString());
    QCOMPARE(keyBox()->cursorPosition(), caret);
    QVERIFY(caret < 2);
}

void tst_MainWindow::boxesHaveNoLengthLimit() {
    const QString longName(40000, u'a');
    nameBox()->setText(longName);
    click(u"color_1"_s);
    QCOMPARE(nameBox()->text(), longName + u"^1"_s);
    click(u"cmdGenerate"_s);
    QVERIFY(previewBox()->text().endsWith(u"a^1'\""_s));
    QCOMPARE(previewBox()->text().size(), 40000 + 26);
}

void tst_MainWindow::keyAndPreviewBoxesSelectAllOnFocus_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("cameFrom");
    QTest::newRow("key box") << u"txtBindDisplay"_s << u"Cfgfile"_s;
    QTest::newRow("preview box") << u"txtPreview"_s << u"CustomColors"_s;
}

void tst_MainWindow::keyAndPreviewBoxesSelectAllOnFocus() {
    QFETCH(QString, box);
    QFETCH(QString, cameFrom);
    auto* edit = find<QLineEdit>(box);
    edit->setText(u"F12"_s);
    find(cameFrom)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), find(cameFrom));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), u"F12"_s);
    QTest::keyClicks(edit, u"k"_s);
    QCOMPARE(edit->text(), u"k"_s);

    // The program moving the focus there selects everything too.
    find(cameFrom)->setFocus();
    edit->setFocus();
    QCOMPARE(edit->selectedText(), u"k"_s);

    // And so does a click into the box: typing replaces the whole key.
    find(cameFrom)->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), u"k"_s);
    QTest::keyClicks(edit, u"F"_s);
    QCOMPARE(edit->text(), u"F"_s);
}

void tst_MainWindow::previewBuildsTheBindLine() {
    click(u"cmdGenerate"_s);
    QCOMPARE(previewBox()->text(), u"bind n \"seta ui_name ''\""_s);
    QCOMPARE(QApplication::focusWidget(), find(u"cmdGenerate"_s));

    QTest::keyClicks(nameBox(), u"Hi"_s);
    keyBox()->setFocus();
    QTest::keyClicks(keyBox(), u"F5"_s);
    click(u"color_1"_s);
    click(u"cmdGenerate"_s);
    QCOMPARE(previewBox()->text(), u"bind F5 \"seta ui_name 'Hi^1'\""_s);
}

void tst_MainWindow::previewSaysWhatTheGameWouldDoInstead_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("a name the game keeps") << u"n"_s << u"^1Vex^7tor"_s << QStringList();
    QTest::newRow("a named key") << u"F5"_s << u"Vex"_s << QStringList();
    QTest::newRow("semicolon splits the command")
        << u"n"_s << u"Vex;tor"_s
        << QStringList{u"In the game this bind sets an empty name and runs “tor” as a command."_s};
    QTest::newRow("apostrophe splits the name")
        << u"n"_s << u"it's"_s << QStringList{u"In the game this bind sets your name to “it s”."_s};
    QTest::newRow("a key the game does not know")
        << u"nokey"_s << u"Vex"_s
        << QStringList{u"In the game this bind does not set your name. The game has no key called "
                       u"“nokey”, so the line binds nothing."_s};
    QTest::newRow("no key: the command becomes the key's name")
        << u""_s << u"Vex"_s
        << QStringList{u"In the game this bind does not set your name. The game has no key called "
                       u"“seta ui_name 'Vex'”, so the line binds nothing."_s};
    QTest::newRow("a capital letter the keyboard never sends")
        << u"A"_s << u"Vex"_s
        << QStringList{u"The game names letter keys in lower case: “A” is a key number the "
                       u"keyboard never sends."_s};
    QTest::newRow("a key with a blank binds its first word")
        << u"k p"_s << u"Vex"_s
        << QStringList{u"In the game this bind does not set your name and runs “p seta ui_name "
                       u"Vex” as a command. The game binds the key it calls “k”, not “k p”."_s};
    QTest::newRow("a character the game lacks becomes ?")
        << u"n"_s << u"Vex\U0001F600"_s
        << QStringList{
               u"In the game this bind sets your name to “Vex?”. The game has no “\U0001F600”: "
               u"the bind writes “?” for it."_s};
    QTest::newRow("several characters the game lacks, each named once")
        << u"n"_s << u"\u4E2D?\u0100\u4E2D"_s
        << QStringList{
               u"In the game this bind sets your name to “??\?\?”. The game has no “\u4E2D” "
               u"or “\u0100”: the bind writes “?” for each."_s};
    QTest::newRow("a character the game lacks that shows nothing, by its code point")
        << u"n"_s << u"Vex\u0085\u0085\U0001F600"_s
        << QStringList{u"In the game this bind sets your name to “Vex???”. The game has no "
                       u"U+0085 or “\U0001F600”: the bind writes “?” for each."_s};
    QTest::newRow("a name too long for the bind")
        << u"n"_s << QString(1500, u'a')
        << QStringList{u"The bound command has 1515 bytes; the game's bind command holds at most "
                       u"1023, and a longer one overflows it (the game may crash)."_s};
}

// The line is built exactly as always; only where the game would not set
// the name in the box does a message say what it would do.
void tst_MainWindow::previewSaysWhatTheGameWouldDoInstead() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    nameBox()->setText(name);
    keyBox()->setText(key);
    click(u"cmdGenerate"_s);
    QCOMPARE(previewBox()->text(), u"bind %1 \"seta ui_name '%2'\""_s.arg(key, name));
    QCOMPARE(m_fixture->recorder.messages, messages);
}

void tst_MainWindow::previewStaysUntilPressedAgain() {
    QTest::keyClicks(nameBox(), u"A"_s);
    click(u"cmdGenerate"_s);
    const QString line = previewBox()->text();
    click(u"color_3"_s);
    QCOMPARE(previewBox()->text(), line);
    click(u"cmdGenerate"_s);
    QCOMPARE(previewBox()->text(), u"bind n \"seta ui_name 'A^3'\""_s);
}

void tst_MainWindow::clearResetsTheThreeBoxes() {
    QTest::keyClicks(nameBox(), u"Name"_s);
    keyBox()->setFocus();
    QTest::keyClicks(keyBox(), u"x"_s);
    click(u"cmdGenerate"_s);
    QVERIFY(!previewBox()->text().isEmpty());

    click(u"cmdClear"_s);
    QCOMPARE(nameBox()->text(), QString());
    QCOMPARE(previewBox()->text(), QString());
    QCOMPARE(keyBox()->text(), u"n"_s);
    QCOMPARE(QApplication::focusWidget(), nameBox());
}

void tst_MainWindow::enterAndEscapePressNothing() {
    hueloom::forms::MessageRecorder recorder;
    QTest::keyClicks(nameBox(), u"A"_s);
    for (auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(nameBox(), key);
        QTest::keyClick(keyBox(), key);
    }
    QCOMPARE(nameBox()->text(), u"A"_s);
    QCOMPARE(previewBox()->text(), QString());
    QCOMPARE(keyBox()->text(), u"n"_s);
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(visibleTopLevels(), QStringList{u"frmHueloom"_s});
}

void tst_MainWindow::pastedLineBreaksNeverReachABox() {
    QApplication::clipboard()->setText(u"one\r\ntwo\nthree"_s);
    for (QLineEdit* box : {nameBox(), keyBox(), previewBox()}) {
        box->clear();
        box->setFocus();
        box->paste();
        QVERIFY2(!box->text().contains(u'\n') && !box->text().contains(u'\r'),
                 qPrintable(box->objectName()));
        QCOMPARE(box->text(), u"onetwothree"_s);
    }
}

void tst_MainWindow::copyWithEmptyPreviewRefusesAndOpensNothing() {
    hueloom::forms::MessageRecorder recorder;
    click(u"Cfgfile"_s);
    QCOMPARE(recorder.messages,
             QStringList{u"You must have something in the preview bind window first!"_s});
    QCOMPARE(visibleTopLevels(), QStringList{u"frmHueloom"_s});
}

void tst_MainWindow::exitClosesEveryWindow() {
    hueloom::forms::MessageRecorder recorder;
    click(u"cmdExit"_s);
    QVERIFY(!m_fixture->program->frmHueloom().form().isOpen());
    QTRY_VERIFY(visibleTopLevels().isEmpty());
    QVERIFY(recorder.messages.isEmpty());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_main_window.moc"
