// The forms runtime on a small window of its own: lifecycle, event routing,
// the error boundary and message boxes.

#include "forms/form.h"
#include "forms/message_box.h"
#include "forms/pictures.h"
#include "forms/runtime.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;
using namespace hueloom::forms;

namespace {

// The window's controls in design units, at 15 per pixel (the Image1 box of 1500 x 300 is asserted
// to show as 100 x 20). Two entries share the name cmdGroup and are told apart by index, listed 7
// before 2, so the tests can show that lookups and clicks go by index and not by place in the
// list. Tab positions 0 to 4 are spread so that the frame comes first and txtOne sits between the
// two group members.
constexpr std::array kControls{
    ControlDesign{.name = "Frame1",
                  .kind = ControlKind::Frame,
                  .text = "Frame",
                  .left = 0,
                  .top = 0,
                  .width = 3000,
                  .height = 1500,
                  .tabPosition = 0},
    ControlDesign{.name = "txtOne",
                  .kind = ControlKind::TextBox,
                  .parent = "Frame1",
                  .text = "initial",
                  .left = 150,
                  .top = 300,
                  .width = 1500,
                  .height = 300,
                  .tabPosition = 2},
    ControlDesign{.name = "cmdGroup",
                  .kind = ControlKind::Button,
                  .index = 7,
                  .text = "Seven",
                  .left = 150,
                  .top = 1650,
                  .width = 1500,
                  .height = 450,
                  .tabPosition = 1},
    ControlDesign{.name = "cmdGroup",
                  .kind = ControlKind::Button,
                  .index = 2,
                  .text = "Two",
                  .left = 1800,
                  .top = 1650,
                  .width = 1500,
                  .height = 450,
                  .tabPosition = 3},
    ControlDesign{.name = "cmdPlain",
                  .kind = ControlKind::Button,
                  .text = "Plain",
                  .left = 150,
                  .top = 2250,
                  .width = 1500,
                  .height = 450,
                  .tabPosition = 4},
};

// 4500 x 3000 design units come out as the 300 x 200 client size checked when the window opens.
constexpr WindowDesign kDesign{.name = "frmTest",
                               .caption = "Test window",
                               .clientWidth = 4500,
                               .clientHeight = 3000,
                               .controls = kControls};

// A palette picture larger than its box, as the main window's banner.
QImage palettePicture() {
    // 233 x 47 pixels is larger than the 100 x 20 box on both sides, so showing it always means
    // shrinking it.
    QImage picture(233, 47, QImage::Format_Indexed8);
    // Every index from 0 to 255 gets its own colour, so every byte value written below maps to a
    // defined colour.
    picture.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        picture.setColor(i, qRgb(i, 255 - i, i * 7 % 256));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, uint(x * 3 + y * 5) % 256);
    }
    return picture;
}

// A window whose one control shows the picture at path in a box of
// 100 x 20 pixels.
struct PictureWindow {
    // Members are initialised in declaration order, not in the order written here. pathUtf8 and
    // controls must stay declared before design and form, because those are built from them;
    // moving a declaration would hand an unconstructed member to the design.
    explicit PictureWindow(const QString& path)
        : pathUtf8(path.toStdString())
        , controls{ControlDesign{.name = "Image1",
                                 .kind = ControlKind::Picture,
                                 .width = 1500,
                                 .height = 300,
                                 .picture = pathUtf8}}
        , design{.name = "frmPicture",
                 .caption = "Picture",
                 .clientWidth = 3000,
                 .clientHeight = 1500,
                 .controls = controls}
        , form(design) {
        // Opens the window at once, so each test gets a control that has already been built from
        // the design.
        form.show();
    }

    // The picture path held as UTF-8 for the control design; it lives as long as the window
    // object.
    std::string pathUtf8;
    std::array<ControlDesign, 1> controls;
    WindowDesign design;
    Form form;
};

// The picture covers the box, which leaves only the formats of the grabs
// (one is a window's, the other a child's) to tell apart.
QImage grabbed(QWidget* widget) {
    // Converting both grabs to one format lets QCOMPARE compare pixels only.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The reference image: a QLabel with scaled contents stretching the same file over a box of the
// same size.
QImage asALabelShows(const QString& path, const QSize& box) {
    QLabel label;
    label.setScaledContents(true);
    label.setPixmap(QPixmap(path));
    label.resize(box);
    return grabbed(&label);
}

} // namespace

class tst_Forms : public QObject {
    Q_OBJECT
private slots:
    void openingBuildsFromDesignThenRunsLoad();
    void showingAnOpenWindowKeepsItsContents();
    void closingDiscardsContentsAndReopeningStartsAfresh();
    void windowDeletedBehindItsBackCountsAsClosed();
    void showingAMinimisedWindowRestoresIt();
    void groupMembersReportTheirIndex();
    void focusStartsAtFirstTabPosition();
    void gotFocusFiresOnEveryFocusGain();
    void escapingErrorIsReportedAndProgramGoesOn();
    void textBoxSelectionFollowsStartThenLength();
    void endProgramClosesEveryWindow();
    void textBoxChangeFollowsEveryEdit();
    void closeIsAnnouncedWhoeverCloses();
    void contextEntriesComeFirstInTheMenu();
    void keyForEveryWindowRunsWhereverTheFocusIs();
    void replacingAsAnEditIsUndoneInOneStep();
    void pictureIsStretchedOverItsBoxAsALabelStretchesIt();
    void readyScaledCopyIsShownOnlyAtItsOwnSize();
    void readyScaledCopyIsNamedForItsSize_data();
    void readyScaledCopyIsNamedForItsSize();
};

// Checks that Load runs only on show, and that the controls already hold their design text when it
// runs.
void tst_Forms::openingBuildsFromDesignThenRunsLoad() {
    Form form(kDesign);
    QString textSeenByLoad;
    int loads = 0;
    form.onLoad([&] {
        ++loads;
        textSeenByLoad = form.textBox("txtOne").text();
    });
    QVERIFY(!form.isOpen());
    form.show();
    QVERIFY(form.isOpen());
    QCOMPARE(loads, 1);
    QCOMPARE(textSeenByLoad, u"initial"_s);
    QCOMPARE(form.window()->windowTitle(), u"Test window"_s);
    QCOMPARE(form.window()->size(), QSize(300, 200));
    QVERIFY(form.control("cmdGroup", 7));
    // No control was designed as cmdGroup without an index, so the lookup with no index finds
    // nothing.
    QVERIFY(!form.control("cmdGroup"));
}

// A second show on an open window must neither rebuild its controls nor run Load again.
void tst_Forms::showingAnOpenWindowKeepsItsContents() {
    Form form(kDesign);
    int loads = 0;
    form.onLoad([&] { ++loads; });
    form.show();
    form.textBox("txtOne").setText(u"changed"_s);
    QWidget* window = form.window();
    form.show();
    QCOMPARE(form.window(), window);
    QCOMPARE(form.textBox("txtOne").text(), u"changed"_s);
    QCOMPARE(loads, 1);
}

void tst_Forms::closingDiscardsContentsAndReopeningStartsAfresh() {
    Form form(kDesign);
    int loads = 0;
    form.onLoad([&] { ++loads; });
    form.show();
    form.textBox("txtOne").setText(u"changed"_s);
    // QPointer turns null when the window is deleted. Deletion may happen only once events are
    // processed, so QTRY_VERIFY retries the check while it runs the event loop.
    QPointer<QWidget> window = form.window();
    window->close();
    QVERIFY(!form.isOpen());
    QTRY_VERIFY(window.isNull());
    // Reaching a control of a closed form throws std::logic_error instead of returning stale
    // contents.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, form.textBox("txtOne").text());

    form.show();
    QCOMPARE(form.textBox("txtOne").text(), u"initial"_s);
    QCOMPARE(loads, 2);
}

// Qt may delete a window without a close event (a platform that destroys it,
// a parent going away); the form must neither keep nor delete it again.
void tst_Forms::windowDeletedBehindItsBackCountsAsClosed() {
    auto form = std::make_unique<Form>(kDesign);
    form->show();
    // Deletes the window directly, with no close event, and the form must notice.
    delete form->window();
    QVERIFY(!form->isOpen());
    QVERIFY(!form->window());
    form->show();
    QCOMPARE(form->textBox("txtOne").text(), u"initial"_s);
    // The window is deleted again before the form is destroyed, so the form's destructor runs with
    // no window to clean up.
    delete form->window();
    form.reset();
}

void tst_Forms::showingAMinimisedWindowRestoresIt() {
    Form form(kDesign);
    form.show();
    form.window()->showMinimized();
    QVERIFY(form.window()->isMinimized());
    form.show();
    QVERIFY(!form.window()->isMinimized());
    QVERIFY(form.window()->isVisible());
}

void tst_Forms::groupMembersReportTheirIndex() {
    Form form(kDesign);
    QList<int> indices;
    int plainClicks = 0;
    // A handler for a control group takes the index of the member clicked; a handler for a single
    // control takes no arguments.
    form.onClick("cmdGroup", [&](std::int16_t index) { indices.append(index); });
    form.onClick("cmdPlain", [&] { ++plainClicks; });
    form.show();
    QTest::mouseClick(form.control("cmdGroup", 2), Qt::LeftButton);
    QTest::mouseClick(form.control("cmdGroup", 7), Qt::LeftButton);
    QTest::mouseClick(form.control("cmdPlain"), Qt::LeftButton);
    // The indices come in click order (2, then 7), not in design order.
    QCOMPARE(indices, (QList<int>{2, 7}));
    QCOMPARE(plainClicks, 1);
}

void tst_Forms::focusStartsAtFirstTabPosition() {
    Form form(kDesign);
    form.show();
    // The focus widget is only settled once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(form.window()));
    // The frame holds position 0 but never takes the focus.
    QCOMPARE(QApplication::focusWidget(), form.control("cmdGroup", 7));
    // Tab moves from position 1 (cmdGroup 7) to position 2 (txtOne).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.control("txtOne"));
}

void tst_Forms::gotFocusFiresOnEveryFocusGain() {
    Form form(kDesign);
    int gains = 0;
    form.onGotFocus("txtOne", [&] { ++gains; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(form.window()));
    // Tab from cmdGroup 7, the first focusable control, lands on txtOne.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // by Tab
    QCOMPARE(gains, 1);
    form.control("cmdPlain")->setFocus();
    form.textBox("txtOne").setFocus(); // by the program
    QCOMPARE(gains, 2);
    form.control("cmdPlain")->setFocus();
    QTest::mouseClick(form.control("txtOne"), Qt::LeftButton); // by the mouse
    QCOMPARE(gains, 3);
    // A click inside the box that already has the focus is no new gain.
    QTest::mouseClick(form.control("txtOne"), Qt::LeftButton);
    QCOMPARE(gains, 3);
}

void tst_Forms::escapingErrorIsReportedAndProgramGoesOn() {
    // The recorder collects the text of each reported error, here one entry per click.
    MessageRecorder recorder;
    Form form(kDesign);
    int clicks = 0;
    form.onClick("cmdPlain", [&] {
        ++clicks;
        // The exception leaves the handler. Both clicks still get counted and reported, and the
        // window stays open.
        throw std::runtime_error("Something went wrong.");
    });
    form.show();
    QTest::mouseClick(form.control("cmdPlain"), Qt::LeftButton);
    QTest::mouseClick(form.control("cmdPlain"), Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(recorder.messages,
             (QStringList{u"Something went wrong."_s, u"Something went wrong."_s}));
    QVERIFY(form.isOpen());
}

void tst_Forms::textBoxSelectionFollowsStartThenLength() {
    Form form(kDesign);
    form.show();
    TextBox box = form.textBox("txtOne");
    auto* edit = qobject_cast<QLineEdit*>(form.control("txtOne"));
    // Setting the start on its own leaves the selection empty. The length set after it counts from
    // that start: 2 + 3 selects positions 2 to 4 of "initial", which is "iti".
    box.setSelStart(2);
    QCOMPARE(box.selStart(), 2);
    QCOMPARE(box.selLength(), 0);
    box.setSelLength(3);
    QCOMPARE(edit->selectedText(), u"iti"_s);
    box.setSelStart(0);
    box.setSelLength(100); // clipped to the text
    QCOMPARE(edit->selectedText(), u"initial"_s);
    // A start equal to the length of "initial" (7) puts the cursor at the end with nothing
    // selected.
    box.setSelStart(int(box.text().size()));
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 7);
}

void tst_Forms::endProgramClosesEveryWindow() {
    Form first(kDesign);
    Form second(kDesign);
    first.show();
    second.show();
    // A static call that closes every open form, whichever object owns it.
    Form::endProgram();
    QVERIFY(!first.isOpen());
    QVERIFY(!second.isOpen());
}

// The generated main needs only the class declaration, so the slot bodies that follow still count
// as tests; the moc file included at the end supplies the meta-object.
QTEST_MAIN(tst_Forms)
void tst_Forms::textBoxChangeFollowsEveryEdit() {
    Form form(kDesign);
    QStringList seen;
    // Each change reads the text back, so the list shows the text after each edit: after the
    // programmatic set and after the typed "!".
    form.onChange("txtOne", [&] { seen.append(form.textBox("txtOne").text()); });
    form.show();
    form.textBox("txtOne").setText(u"set"_s);
    QTest::keyClicks(form.control("txtOne"), u"!"_s);
    QCOMPARE(seen, (QStringList{u"set"_s, u"set!"_s}));
}

void tst_Forms::closeIsAnnouncedWhoeverCloses() {
    Form form(kDesign);
    int closes = 0;
    form.onClose([&] {
        ++closes;
        // Inside the Close handler the form already reports itself closed.
        QVERIFY(!form.isOpen());
    });
    form.show();
    // The first close goes through the form; the second goes through the Qt window itself. Both
    // must reach the handler.
    form.close();
    QCOMPARE(closes, 1);
    form.show();
    form.window()->close();
    QCOMPARE(closes, 2);
}

void tst_Forms::contextEntriesComeFirstInTheMenu() {
    Form form(kDesign);
    int runs = 0;
    form.addContextEntry("txtOne", u"Look"_s, [&] { ++runs; });
    form.show();
    QWidget* box = form.control("txtOne");
    QStringList texts;
    // The menu is modal: read it and pick the entry while it is up.
    QTimer::singleShot(0, box, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            texts.append(action->isSeparator() ? u"|"_s : action->text());
        menu->actions().constFirst()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    QCOMPARE(runs, 1);
    QVERIFY(texts.size() > 3);
    // The added entry comes first, followed by a separator, with the line edit's standard entries,
    // such as Copy, after them.
    QCOMPARE(texts.mid(0, 2), (QStringList{u"Look"_s, u"|"_s}));
    QVERIFY2(texts.join(u' ').contains(u"Copy"_s), qPrintable(texts.join(u' ')));
}

void tst_Forms::keyForEveryWindowRunsWhereverTheFocusIs() {
    int presses = 0;
    // The key handler is global, not per window, so the scope guard clears it with an empty
    // function so that later tests do not see it.
    setKeyInEveryWindow(Qt::Key_F9, [&] { ++presses; });
    const auto forget = qScopeGuard([] { setKeyInEveryWindow(Qt::Key_F9, {}); });
    Form form(kDesign);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(form.window()));
    // F9 is pressed once in the focused text box and once on a button, and it must run the handler
    // in both places.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    form.control("cmdPlain")->setFocus();
    QTest::keyClick(form.control("cmdPlain"), Qt::Key_F9);
    QCOMPARE(presses, 2);
    // The presses must leave the text box's text unchanged.
    QCOMPARE(form.textBox("txtOne").text(), u"initial"_s);
}

void tst_Forms::replacingAsAnEditIsUndoneInOneStep() {
    Form form(kDesign);
    form.show();
    TextBox box = form.textBox("txtOne");
    // The replacement goes through the edit's undo history, so the single Ctrl+Z below brings back
    // "initial".
    box.replaceAllAsEdit(u"^1new"_s);
    QCOMPARE(box.text(), u"^1new"_s);
    QTest::keyClick(form.control("txtOne"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), u"initial"_s);
}

// The window's pictures are read and scaled ahead of its first paint; what
// shows is what a QLabel with scaled contents shows, in the box of the
// design and in any other it is given later.
void tst_Forms::pictureIsStretchedOverItsBoxAsALabelStretchesIt() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"banner.bmp"_s);
    QVERIFY(palettePicture().save(path));
    PictureWindow window(path);
    QWidget* shown = window.form.control("Image1");
    // The box is 1500 x 300 design units at 15 per pixel.
    QCOMPARE(shown->size(), QSize(100, 20));

    // Checks the box from the design and a later size, so the scaled result is not only the one
    // computed before the first paint.
    for (const QSize box : {QSize(100, 20), QSize(150, 25)}) {
        shown->resize(box);
        QCOMPARE(grabbed(shown), asALabelShows(path, box));
    }
}

// A copy stored already scaled is shown instead of scaling the picture, but
// only in a box of its own size: a copy of another size, or none, and the
// picture itself is scaled. The copies here are plain colours, which no
// scaling of the picture would give.
void tst_Forms::readyScaledCopyIsShownOnlyAtItsOwnSize() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"banner.bmp"_s);
    QVERIFY(palettePicture().save(path));
    QImage ready(100, 20, QImage::Format_RGB32);
    ready.fill(qRgb(12, 34, 56));
    // The copy is named for 100 x 20 and is that size, so it is used in the design's own box.
    QVERIFY(ready.save(folder.filePath(u"banner@100x20.bmp"_s)));
    // Named for 150 x 25 but of another size: not taken.
    QImage wrong(10, 10, QImage::Format_RGB32);
    wrong.fill(qRgb(200, 0, 0));
    QVERIFY(wrong.save(folder.filePath(u"banner@150x25.bmp"_s)));

    PictureWindow window(path);
    QWidget* shown = window.form.control("Image1");
    // At 100 x 20 the grab equals the plain fill exactly, which shows that the copy was used as it
    // is.
    QCOMPARE(grabbed(shown), ready);
    // At 150 x 25 the copy named for that size is rejected because it is 10 x 10; at 120 x 30 no
    // copy exists. Both fall back to scaling the picture.
    for (const QSize box : {QSize(150, 25), QSize(120, 30)}) {
        shown->resize(box);
        QCOMPARE(grabbed(shown), asALabelShows(path, box));
    }
    // Back in its own box, the copy again.
    shown->resize(100, 20);
    QCOMPARE(grabbed(shown), ready);
}

void tst_Forms::readyScaledCopyIsNamedForItsSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("copy");
    QTest::newRow("resource") << u":/hueloom/banner.bmp"_s << QSize(311, 62)
                              << u":/hueloom/banner@311x62.bmp"_s;
    QTest::newRow("two dots") << u"a/banner.old.bmp"_s << QSize(2, 3) << u"a/banner.old@2x3.bmp"_s;
    QTest::newRow("no suffix") << u"a/banner"_s << QSize(2, 3) << u"a/banner@2x3"_s;
    QTest::newRow("dot in the folder only")
        << u"a.b/banner"_s << QSize(2, 3) << u"a.b/banner@2x3"_s;
    QTest::newRow("name that is all suffix") << u"a/.bmp"_s << QSize(2, 3) << u"a/.bmp@2x3"_s;
}

void tst_Forms::readyScaledCopyIsNamedForItsSize() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QString, copy);
    // Only the name is derived here; no file is read or checked to exist.
    QCOMPARE(readyScaledPath(path, size), copy);
}

#include "tst_forms.moc"
