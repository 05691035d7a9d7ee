// What a screen reader, or a player hovering with the mouse, learns about
// each control of the four windows: its name, its description and its
// tooltip, and that a code button tells the code it really appends.

#include "browser_fixture.h"
#include "custom_colours/frm_custom_colors.h"
#include "ingame_preview/preview_window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using hueloom::forms::ControlDesign;
using hueloom::forms::Form;

class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlIsNamedOnceInItsWindow_data();
    void everyControlIsNamedOnceInItsWindow();
    void controlsCarryTheirTexts_data();
    void controlsCarryTheirTexts();
    void codeButtonsTellTheCodeTheyAppend_data();
    void codeButtonsTellTheCodeTheyAppend();
    void colourButtonsSayWhatTheGameDraws_data();
    void colourButtonsSayWhatTheGameDraws();
    void hoveringTheInactiveColourWindowShowsTheTooltip();
    void previewNamesItsControlsAndReadsTheColours();
    void gameFolderListIsLabelledAndFollowsTheScaleList();

private:
    // Opens the window as a player does and returns its form.
    Form& open(const QString& window);
    QWidget* control(const QString& window, const QString& name) {
        return ProgramFixture::control(open(window).window(), name);
    }
    QLineEdit* nameBox() {
        return ProgramFixture::control<QLineEdit>(m_fixture->mainWindow(), u"txtNamebox"_s);
    }

    std::optional<BrowserFixture> m_fixture;
};

namespace {

// A control that shows no caption of its own: the player sees a picture, a
// colour or contents, never what the control is for.
bool isCaptionless(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().isEmpty();
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty();
    return true; // text boxes and lists
}

} // namespace

void tst_Accessibility::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
}

void tst_Accessibility::init() {
    m_fixture.emplace();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->mainWindow()));
}

void tst_Accessibility::cleanup() {
    m_fixture.reset();
}

Form& tst_Accessibility::open(const QString& window) {
    hueloom::app::Program& program = *m_fixture->program;
    if (window == u"main")
        return program.frmHueloom().form();
    if (window == u"custom colours") {
        if (!program.frmCustomColors().form().isOpen())
            m_fixture->clickButton(u"CustomColors"_s);
        return program.frmCustomColors().form();
    }
    if (window == u"copy") {
        if (!program.frmCopy().form().isOpen())
            m_fixture->openCopy(u"bind n \"seta ui_name 'Vex'\""_s);
        return program.frmCopy().form();
    }
    if (window == u"backup") {
        if (!program.frmBackup().form().isOpen())
            m_fixture->openBackup();
        return program.frmBackup().form();
    }
    qFatal("no window %s", qPrintable(window));
}

void tst_Accessibility::everyControlIsNamedOnceInItsWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << u"main"_s;
    QTest::newRow("custom colour window") << u"custom colours"_s;
    QTest::newRow("copy window") << u"copy"_s;
    QTest::newRow("backup window") << u"backup"_s;
}

void tst_Accessibility::everyControlIsNamedOnceInItsWindow() {
    QFETCH(QString, window);
    const Form& form = open(window);
    QVERIFY(form.isOpen());

    QHash<QString, QString> controlByName;
    for (const ControlDesign& row : form.design().controls) {
        const QWidget* widget = form.requireControl(row.name, row.index);
        const QString control = widget->objectName();
        const QString name = widget->accessibleName();
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control + u" has no accessible name"_s));
        QVERIFY2(!controlByName.contains(name),
                 qPrintable(u"%1 and %2 are both called \"%3\""_s.arg(controlByName.value(name),
                                                                      control, name)));
        controlByName.insert(name, control);

        if (isCaptionless(widget)) {
            QVERIFY2(!widget->accessibleDescription().isEmpty(),
                     qPrintable(control + u" shows no caption and has no description"_s));
            QCOMPARE(widget->toolTip(), widget->accessibleDescription());
        }
    }
}

void tst_Accessibility::controlsCarryTheirTexts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("colour button") << u"main"_s << u"color_1"_s << u"Red, appends ^1"_s
                                   << u"Appends ^1, which turns the letters after it red"_s;
    QTest::newRow("member 9 is magenta")
        << u"main"_s << u"color_9"_s << u"Magenta, appends ^6"_s
        << u"Appends ^6, which turns the letters after it magenta"_s;
    QTest::newRow("icon button")
        << u"main"_s << u"cmdIcon_5"_s << u"Rocket launcher icon, appends ^Iw06"_s
        << u"Appends ^Iw06, which the game shows as the rocket launcher icon"_s;
    QTest::newRow("last icon is the gauntlet")
        << u"main"_s << u"cmdIcon_8"_s << u"Gauntlet icon, appends ^Iw00"_s
        << u"Appends ^Iw00, which the game shows as the gauntlet icon"_s;
    QTest::newRow("gradient button")
        << u"main"_s << u"cmdGradientstart_0"_s << u"Gradient Lighter"_s << u"Appends ^+"_s;
    QTest::newRow("frame by its caption")
        << u"main"_s << u"Frame5"_s << u"Colour Picker"_s << QString();
    QTest::newRow("caption without its trailing blank")
        << u"main"_s << u"cmdClear"_s << u"Clear"_s << QString();
    QTest::newRow("name box") << u"main"_s << u"txtNamebox"_s << u"Player name"_s
                              << u"The name with its codes; every code button appends to its end"_s;
    QTest::newRow("swatch") << u"custom colours"_s << u"cmdCustomColors_9"_s
                            << u"Custom colour ^c900"_s
                            << u"Red 9, green 0, blue 0 of 9; appends ^c900"_s;
    QTest::newRow("last swatch") << u"custom colours"_s << u"cmdCustomColors_89"_s
                                 << u"Custom colour ^c914"_s
                                 << u"Red 9, green 1, blue 4 of 9; appends ^c914"_s;
    QTest::newRow("copy window's file list")
        << u"copy"_s << u"filFile1"_s << u"Files"_s
        << u"The files of the folder; choosing Quake4Config.cfg or autoexec.cfg appends the bind "
           u"line to it"_s;
    QTest::newRow("backup window's file list")
        << u"backup"_s << u"filFile"_s << u"Files"_s
        << u"The files of the folder; choosing Quake4Config.cfg or autoexec.cfg copies it to c:\\"_s;
}

void tst_Accessibility::controlsCarryTheirTexts() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    const QWidget* widget = this->control(window, control);
    QCOMPARE(widget->accessibleName(), name);
    QCOMPARE(widget->accessibleDescription(), description);
    QCOMPARE(widget->toolTip(), description);
}

void tst_Accessibility::codeButtonsTellTheCodeTheyAppend_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("group");
    QTest::newRow("colour buttons") << u"main"_s << u"color"_s;
    QTest::newRow("icon buttons") << u"main"_s << u"cmdIcon"_s;
    QTest::newRow("gradient lighter") << u"main"_s << u"cmdGradientstart"_s;
    QTest::newRow("gradient darker") << u"main"_s << u"cmdGradientfinish"_s;
    QTest::newRow("swatches") << u"custom colours"_s << u"cmdCustomColors"_s;
}

// Each member is clicked into an empty name box; what lands there is the
// code its texts must tell.
void tst_Accessibility::codeButtonsTellTheCodeTheyAppend() {
    QFETCH(QString, window);
    QFETCH(QString, group);
    const Form& form = open(window);
    int members = 0;
    for (const ControlDesign& row : form.design().controls) {
        if (QString::fromUtf8(row.name.data(), qsizetype(row.name.size())) != group)
            continue;
        ++members;
        auto* button = qobject_cast<QAbstractButton*>(form.requireControl(row.name, row.index));
        QVERIFY(button);
        nameBox()->clear();
        QTest::mouseClick(button, Qt::LeftButton);
        const QString code = nameBox()->text();
        QVERIFY2(!code.isEmpty(), qPrintable(button->objectName() + u" appended nothing"_s));

        // "appends ^1", not "appends ^10" nor "appends ^1" inside "^Iw01".
        const QRegularExpression tellsTheCode(u"\\bappends "_s + QRegularExpression::escape(code) +
                                                  u"(?![\\w^+-])"_s,
                                              QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(tellsTheCode.match(button->accessibleDescription()).hasMatch(),
                 qPrintable(u"%1 appends %2 but its description says \"%3\""_s.arg(
                     button->objectName(), code, button->accessibleDescription())));
        if (button->text().isEmpty()) {
            QVERIFY2(button->accessibleName().endsWith(code),
                     qPrintable(u"%1 appends %2 but is called \"%3\""_s.arg(
                         button->objectName(), code, button->accessibleName())));
        }
    }
    QVERIFY(members > 0);
}

void tst_Accessibility::colourButtonsSayWhatTheGameDraws_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("face");
    QTest::newRow("^0, the place's own colour, on a black face")
        << u"color_0"_s << u"Own text colour of the place, appends ^0"_s << QRgb(0xff000000);
    QTest::newRow("^8, grey, on a silver face")
        << u"color_8"_s << u"Grey, appends ^8"_s << QRgb(0xffc0c0c0);
    QTest::newRow("^9 member appends ^6, magenta")
        << u"color_9"_s << u"Magenta, appends ^6"_s << QRgb(0xffff00ff);
}

// A screen reader hears the colour the game draws; the face keeps the
// colour of the window's design, which is what a sighted player sees.
void tst_Accessibility::colourButtonsSayWhatTheGameDraws() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QRgb, face);
    QWidget* widget = control(u"main"_s, button);
    QCOMPARE(widget->accessibleName(), name);
    QVERIFY(!widget->accessibleDescription().contains(u"black"_s));
    QVERIFY(!widget->accessibleDescription().contains(u"silver"_s));
    const QImage picture = widget->grab().toImage();
    QCOMPARE(picture.pixel(picture.rect().center()), face);
}

// The colour window stays in front but inactive while the main window keeps
// the keyboard; pointing at a swatch still tells its code.
void tst_Accessibility::hoveringTheInactiveColourWindowShowsTheTooltip() {
    QWidget* colourWindow = open(u"custom colours"_s).window();
    QVERIFY(QTest::qWaitForWindowActive(colourWindow));
    QTest::mouseClick(control(u"custom colours"_s, u"cmdCustomColors_0"_s), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->mainWindow()));
    QVERIFY(!colourWindow->isActiveWindow());

    QWidget* swatch = control(u"custom colours"_s, u"cmdCustomColors_9"_s);
    // A move as the system delivers it; the widget overload only sets the
    // cursor, which raises no move event on this platform.
    QTest::mouseMove(colourWindow->windowHandle(),
                     swatch->mapTo(colourWindow, swatch->rect().center()));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Red 9, green 0, blue 0 of 9; appends ^c900"_s);
    QCOMPARE(QApplication::activeWindow(), m_fixture->mainWindow());
}

// The in-game preview is no design of the forms layer: every control a
// player can reach there is named too, and the drawn name is read out in
// its colours.
void tst_Accessibility::previewNamesItsControlsAndReadsTheColours() {
    nameBox()->setText(u"^1Vex^7tor^Iw06"_s);
    m_fixture->program->showPreview();
    QWidget* preview = &m_fixture->program->preview();
    QHash<QString, QString> controlByName;
    for (const QWidget* widget : preview->findChildren<QWidget*>()) {
        // A spin box speaks for the line edit inside it.
        if (widget->focusPolicy() == Qt::NoFocus ||
            qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()))
            continue;
        QString name = widget->accessibleName();
        if (name.isEmpty()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                name = button->text();
        }
        const QString what = QString::fromLatin1(widget->metaObject()->className());
        QVERIFY2(!name.isEmpty(), qPrintable(what + u" has no name"_s));
        QVERIFY2(!controlByName.contains(name), qPrintable(u"two controls named "_s + name));
        controlByName.insert(name, what);
    }
    QVERIFY(controlByName.size() > 5);
    const QWidget* canvas = ProgramFixture::control(preview, u"nameCanvas"_s);
    QVERIFY(!canvas->accessibleName().isEmpty());
    QCOMPARE(canvas->accessibleDescription(),
             u"Vex in red, tor in white, a rocket launcher icon"_s);
}

// The list of installations has a caption with a mnemonic that leads to
// it, and the keyboard reaches it right after the scale list.
void tst_Accessibility::gameFolderListIsLabelledAndFollowsTheScaleList() {
    m_fixture->program->showPreview();
    QWidget* preview = &m_fixture->program->preview();
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    auto* folders = ProgramFixture::control<QComboBox>(preview, u"gameFolder"_s);
    QCOMPARE(folders->accessibleName(), u"Game folder"_s);
    QVERIFY(!folders->toolTip().isEmpty());
    const QList<QLabel*> labels = preview->findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->buddy() == folders;
    });
    QVERIFY(caption != labels.end());
    QCOMPARE((*caption)->text(), u"&Game folder:"_s);
    QCOMPARE(folders->itemText(folders->count() - 1), u"Other folder…"_s);

    QWidget* scale = ProgramFixture::control(preview, u"placeScale"_s);
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), folders);
    scale->setFocus();
    QTest::keyClick(preview, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), folders);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
