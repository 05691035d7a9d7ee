// "Copy Quake4Config" and "Backup Quake4Config" as a player meets them: the
// designs, the focus, the drive the windows open on, the chain from drive to
// folder to file list, choosing files by mouse and keys, drives and folders
// that cannot be read, opening again, and opening in the game's folder.

#include "browser_fixture.h"
#include "files/fault_hook_p.h"
#include "system_reason.h"

#include "app/game_drives.h"
#include "game_folders/game_places.h"
#include "game_folders/search_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>

#include <atomic>
#include <optional>

using namespace Qt::StringLiterals;
using hueloom::files::makeDrive;

namespace {

// A clock whose deadlines never pass: a round ends when every place answered.
class StoppedClock : public hueloom::game_folders::SearchClock {
public:
    void callAfter(std::chrono::milliseconds, QObject*, std::function<void()>) override {}
};
const QString kNotValid = u"Not a Valid Config file."_s;
} // namespace

class tst_BrowserWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsHaveTheDesignedFrame_data();
    void windowsHaveTheDesignedFrame();
    void controlsSitWhereTheDesignPutsThem_data();
    void controlsSitWhereTheDesignPutsThem();
    void labelsShowTheirTexts_data();
    void labelsShowTheirTexts();
    void tabOrderStartsWhereTheDesignSays_data();
    void tabOrderStartsWhereTheDesignSays();
    void loadStepSelectsTheDriveAtPosition1_data();
    void loadStepSelectsTheDriveAtPosition1();
    void pickingAnotherDriveMovesBothListsAndClearsTheSelection();
    void folderListShowsTheWayDownThenTheSubFolders();
    void openingAFolderMovesTheFileList();
    void aChangeReadsEachFolderOnce();
    void walkingIntoAnotherDrivesRootKeepsTheWayBack();
    void fileListLeavesOutHiddenFiles();
    void eachChoiceOfAFileIsHandledOnce();
    void firstArrowKeySelectsTheFirstFile();
    void unreadableFolderIsReportedAndTheListsStay_data();
    void unreadableFolderIsReportedAndTheListsStay();
    void unreadableDriveIsReportedAndTheListsStay();
    void bringingForwardKeepsTheFolderButReopeningStartsOver();
    void windowsOpenInTheGameFolderFound_data();
    void windowsOpenInTheGameFolderFound();
    void aGameFoundLaterJoinsTheOpenWindowWhereItStands();
    void screenshots();

private:
    std::optional<BrowserFixture> m_fixture;
};

void tst_BrowserWindows::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
}

void tst_BrowserWindows::init() {
    m_fixture.emplace();
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->mainWindow()));
}

void tst_BrowserWindows::cleanup() {
    m_fixture.reset();
}

void tst_BrowserWindows::windowsHaveTheDesignedFrame_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("copy") << u"frmCopy"_s << u"Copy Quake4Config"_s << QSize(313, 345);
    QTest::newRow("backup") << u"frmBackup"_s << u"Backup Quake4Config"_s << QSize(312, 336);
}

void tst_BrowserWindows::windowsHaveTheDesignedFrame() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QWidget* shown =
        window == u"frmCopy" ? m_fixture->openCopy(u"bind"_s) : m_fixture->openBackup();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->objectName(), window);
    QCOMPARE(shown->windowTitle(), title);
    QCOMPARE(shown->size(), size);
    QCOMPARE(shown->minimumSize(), shown->maximumSize());
    QVERIFY(
        !(shown->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(shown->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!shown->parentWidget());
    QVERIFY(!shown->windowIcon().isNull());
    // Within the few pixels of frame the platform adds around the window.
    const QPoint offCentre = shown->frameGeometry().center() -
                             QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 4, "the window is not centred on the screen");
    // Modeless: the main window goes on working beside it.
    QVERIFY(!shown->isModal());
    QVERIFY(m_fixture->mainWindow()->isVisible());
}

void tst_BrowserWindows::controlsSitWhereTheDesignPutsThem_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("copy: Label1") << u"frmCopy"_s << u"Label1"_s << QRect(16, 8, 281, 17);
    QTest::newRow("copy: Label2, two lines")
        << u"frmCopy"_s << u"Label2"_s << QRect(16, 32, 289, 33);
    QTest::newRow("copy: drives") << u"frmCopy"_s << u"drvDrive1"_s << QRect(16, 64, 281, 21);
    QTest::newRow("copy: folders") << u"frmCopy"_s << u"dirDirectory1"_s << QRect(16, 88, 281, 126);
    QTest::newRow("copy: files") << u"frmCopy"_s << u"filFile1"_s << QRect(16, 224, 281, 110);
    QTest::newRow("backup: Label1") << u"frmBackup"_s << u"Label1"_s << QRect(16, 8, 281, 17);
    QTest::newRow("backup: Label2") << u"frmBackup"_s << u"Label2"_s << QRect(16, 32, 281, 17);
    QTest::newRow("backup: drives") << u"frmBackup"_s << u"drvDrive"_s << QRect(16, 56, 281, 21);
    QTest::newRow("backup: folders")
        << u"frmBackup"_s << u"dirDirectory"_s << QRect(16, 80, 281, 126);
    QTest::newRow("backup: files") << u"frmBackup"_s << u"filFile"_s << QRect(16, 216, 281, 110);
}

void tst_BrowserWindows::controlsSitWhereTheDesignPutsThem() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QWidget* shown =
        window == u"frmCopy" ? m_fixture->openCopy(u"bind"_s) : m_fixture->openBackup();
    QCOMPARE(BrowserFixture::control(shown, name)->geometry(), geometry);
}

void tst_BrowserWindows::labelsShowTheirTexts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::newRow("copy: Label1") << u"frmCopy"_s << u"Label1"_s
                                  << u"Please select your Cfg file you wish to Copy too."_s
                                  << int(Qt::AlignHCenter);
    QTest::newRow("copy: Label2")
        << u"frmCopy"_s << u"Label2"_s
        << u"Example :  C:\\Program Files\\id Software\\Quake 4\\q4base\\"_s << int(Qt::AlignLeft);
    QTest::newRow("backup: Label1")
        << u"frmBackup"_s << u"Label1"_s << u"Please select your Cfg file you wish to backup."_s
        << int(Qt::AlignHCenter);
    QTest::newRow("backup: Label2")
        << u"frmBackup"_s << u"Label2"_s << u"Files will be backed up to your c:\\"_s
        << int(Qt::AlignHCenter);
}

void tst_BrowserWindows::labelsShowTheirTexts() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QWidget* shown =
        window == u"frmCopy" ? m_fixture->openCopy(u"bind"_s) : m_fixture->openBackup();
    auto* label = BrowserFixture::control<QLabel>(shown, name);
    QCOMPARE(label->text(), text);
    QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
    // Only the example wraps, at a blank, inside its two lines.
    const bool example = window == u"frmCopy" && name == u"Label2";
    QCOMPARE(label->wordWrap(), example);
    if (example) {
        const QFontMetrics metrics(label->font());
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, text);
        QVERIFY2(wrapped.height() <= label->height(), "the example needs more than its two lines");
    }
}

void tst_BrowserWindows::tabOrderStartsWhereTheDesignSays_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("copy: drives first")
        << u"frmCopy"_s << QStringList{u"drvDrive1"_s, u"dirDirectory1"_s, u"filFile1"_s};
    QTest::newRow("backup: files first")
        << u"frmBackup"_s << QStringList{u"filFile"_s, u"dirDirectory"_s, u"drvDrive"_s};
}

void tst_BrowserWindows::tabOrderStartsWhereTheDesignSays() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    QWidget* shown =
        window == u"frmCopy" ? m_fixture->openCopy(u"bind"_s) : m_fixture->openBackup();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QStringList visited;
    for (int i = 0; i <= order.size(); ++i) {
        visited.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.front()});
}

void tst_BrowserWindows::loadStepSelectsTheDriveAtPosition1_data() {
    QTest::addColumn<QStringList>("roots"); // relative to the temporary folder; drives c:, z:, ...
    QTest::addColumn<QString>("working");
    QTest::addColumn<int>("drive");
    QTest::addColumn<QString>("folder");
    QTest::newRow("working folder on the second drive stays")
        << QStringList{u"home/player"_s, QString()} << u"work"_s << 1 << u"work"_s;
    QTest::newRow("working folder on the first drive: second drive's root")
        << QStringList{u"home/player"_s, QString()} << u"home/player/games"_s << 1 << QString();
    QTest::newRow("three drives: the second one")
        << QStringList{u"a"_s, u"home/player"_s, u"d"_s} << u"d/games"_s << 1 << u"home/player"_s;
    QTest::newRow("a single drive: that one")
        << QStringList{QString()} << u"work"_s << 0 << u"work"_s;
}

void tst_BrowserWindows::loadStepSelectsTheDriveAtPosition1() {
    QFETCH(QStringList, roots);
    QFETCH(QString, working);
    QFETCH(int, drive);
    QFETCH(QString, folder);
    hueloom::files::DriveTable drives;
    for (const QString& root : roots) {
        QDir().mkpath(m_fixture->path(root));
        const QString name = QString(QChar(u'c' + int(drives.size()))) + u':';
        drives.push_back(makeDrive(name, m_fixture->path(root)));
    }
    BrowserFixture::setDrives(drives);
    QDir().mkpath(m_fixture->path(working));
    QDir::setCurrent(m_fixture->path(working));
    m_fixture->write(folder.isEmpty() ? u"here.cfg"_s : folder + u"/here.cfg"_s, "x");

    QWidget* window = m_fixture->openBackup();
    QCOMPARE(BrowserFixture::control<QComboBox>(window, u"drvDrive"_s)->currentIndex(), drive);
    QCOMPARE(BrowserFixture::control<QComboBox>(window, u"drvDrive"_s)->currentText(),
             drives[std::size_t(drive)].label);
    QCOMPARE(m_fixture->program->frmBackup().form().folderList("dirDirectory").path(),
             m_fixture->path(folder));
    QCOMPARE(m_fixture->program->frmBackup().form().fileList("filFile").path(),
             m_fixture->path(folder));
    QCOMPARE(BrowserFixture::rows(BrowserFixture::control<QListView>(window, u"filFile"_s)),
             QStringList{u"here.cfg"_s});
    QVERIFY(m_fixture->recorder.messages.isEmpty());
}

void tst_BrowserWindows::pickingAnotherDriveMovesBothListsAndClearsTheSelection() {
    m_fixture->write(u"work/autoexec.cfg"_s, "x");
    m_fixture->write(u"home/player/notes.txt"_s, "x");
    QDir().mkpath(m_fixture->path(u"home/player/games"_s));
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    auto* files = BrowserFixture::control<QListView>(window, u"filFile1"_s);
    BrowserFixture::clickRow(files, u"autoexec.cfg"_s);
    m_fixture->recorder.messages.clear();

    // The player picks c: from the drop-down with the keyboard.
    auto* drives = BrowserFixture::control<QComboBox>(window, u"drvDrive1"_s);
    QCOMPARE(drives->currentIndex(), 1);
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Up);
    QCOMPARE(drives->currentIndex(), 0);

    hueloom::forms::Form& form = m_fixture->program->frmCopy().form();
    QCOMPARE(form.driveList("drvDrive1").drive(), u"c:"_s);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->cRoot());
    QCOMPARE(form.fileList("filFile1").path(), m_fixture->cRoot());
    QCOMPARE(BrowserFixture::rows(files), QStringList{u"notes.txt"_s});
    QCOMPARE(form.fileList("filFile1").fileName(), QString());
    QVERIFY(files->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(m_fixture->recorder.messages.isEmpty());
}

void tst_BrowserWindows::folderListShowsTheWayDownThenTheSubFolders() {
    for (const QString& folder : {u"work/q4base"_s, u"work/Docs"_s, u"work/.steam"_s})
        QDir().mkpath(m_fixture->path(folder));
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    auto* folders = BrowserFixture::control<QListView>(window, u"dirDirectory1"_s);
    QCOMPARE(BrowserFixture::rows(folders),
             (QStringList{m_fixture->path(), u"work"_s, u".steam"_s, u"Docs"_s, u"q4base"_s}));
    // The current folder is the one marked.
    QCOMPARE(folders->currentIndex().data().toString(), u"work"_s);
    QVERIFY(folders->selectionModel()->isSelected(folders->currentIndex()));
}

void tst_BrowserWindows::openingAFolderMovesTheFileList() {
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, "x");
    m_fixture->write(u"top.cfg"_s, "x");
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    hueloom::forms::Form& form = m_fixture->program->frmCopy().form();
    auto* folders = BrowserFixture::control<QListView>(window, u"dirDirectory1"_s);
    auto* files = BrowserFixture::control<QListView>(window, u"filFile1"_s);

    // Down by double-click.
    BrowserFixture::doubleClickRow(folders, u"q4base"_s);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path(u"work/q4base"_s));
    QCOMPARE(BrowserFixture::rows(files), QStringList{u"autoexec.cfg"_s});
    QCOMPARE(BrowserFixture::rows(folders),
             (QStringList{m_fixture->path(), u"work"_s, u"q4base"_s}));

    // Up to the drive's root with the keyboard: select the top row, Enter.
    folders->setFocus();
    QTest::keyClick(folders, Qt::Key_Home);
    QTest::keyClick(folders, Qt::Key_Return);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path());
    QCOMPARE(BrowserFixture::rows(files), QStringList{u"top.cfg"_s});
    QVERIFY(m_fixture->recorder.messages.isEmpty());
}

// A change runs down from the drive list to the file list; the lists it
// moves show one scan of the folder between them, however large it is.
void tst_BrowserWindows::aChangeReadsEachFolderOnce() {
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, "x");
    m_fixture->write(u"home/player/notes.txt"_s, "x");
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    auto* folders = BrowserFixture::control<QListView>(window, u"dirDirectory1"_s);
    auto* files = BrowserFixture::control<QListView>(window, u"filFile1"_s);
    QStringList read;
    hueloom::files::setFaultHook([&read](hueloom::files::FileStep step, const QString& path) {
        if (step == hueloom::files::FileStep::Open)
            read.append(path);
        return 0;
    });

    BrowserFixture::doubleClickRow(folders, u"q4base"_s);
    QCOMPARE(read, QStringList{m_fixture->path(u"work/q4base"_s)});
    QCOMPARE(BrowserFixture::rows(files), QStringList{u"autoexec.cfg"_s});

    read.clear();
    auto* drives = BrowserFixture::control<QComboBox>(window, u"drvDrive1"_s);
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Up);
    QCOMPARE(read, QStringList{m_fixture->cRoot()});
    QCOMPARE(BrowserFixture::rows(files), QStringList{u"notes.txt"_s});
    hueloom::files::setFaultHook({});
}

void tst_BrowserWindows::walkingIntoAnotherDrivesRootKeepsTheWayBack() {
    // c:'s root lies among z:'s folders; reached from z:, the list stays z:'s.
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    hueloom::forms::Form& form = m_fixture->program->frmCopy().form();
    auto* folders = BrowserFixture::control<QListView>(window, u"dirDirectory1"_s);
    form.folderList("dirDirectory1").setPath(m_fixture->path(u"home"_s));
    BrowserFixture::doubleClickRow(folders, u"player"_s);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->cRoot());
    QCOMPARE(BrowserFixture::rows(folders),
             (QStringList{m_fixture->path(), u"home"_s, u"player"_s}));

    // And back up to z:'s root.
    BrowserFixture::doubleClickRow(folders, m_fixture->path());
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path());

    // Chosen as a drive, c: heads the list with its own root.
    auto* drives = BrowserFixture::control<QComboBox>(window, u"drvDrive1"_s);
    drives->setCurrentIndex(0);
    QCOMPARE(BrowserFixture::rows(folders).value(0), m_fixture->cRoot());
    QVERIFY(m_fixture->recorder.messages.isEmpty());
}

void tst_BrowserWindows::fileListLeavesOutHiddenFiles() {
    for (const QString& name : {u"work/b.cfg"_s, u"work/autoexec.cfg"_s, u"work/.hidden.cfg"_s,
                                u"work/Quake4Config.cfg"_s, u"work/sub/inner.cfg"_s})
        m_fixture->write(name, "x");
    QWidget* window = m_fixture->openBackup();
    QCOMPARE(BrowserFixture::rows(BrowserFixture::control<QListView>(window, u"filFile"_s)),
             (QStringList{u"autoexec.cfg"_s, u"b.cfg"_s, u"Quake4Config.cfg"_s}));
}

void tst_BrowserWindows::eachChoiceOfAFileIsHandledOnce() {
    for (const QString& name : {u"work/a.txt"_s, u"work/b.txt"_s, u"work/c.txt"_s})
        m_fixture->write(name, "x");
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* files = BrowserFixture::control<QListView>(window, u"filFile1"_s);
    QStringList& messages = m_fixture->recorder.messages;

    BrowserFixture::clickRow(files, u"b.txt"_s);
    QCOMPARE(messages.size(), 1);
    BrowserFixture::clickRow(files, u"b.txt"_s); // the same file again is a new choice
    QCOMPARE(messages.size(), 2);
    QTest::keyClick(files, Qt::Key_Down);
    QCOMPARE(files->currentIndex().data().toString(), u"c.txt"_s);
    QCOMPARE(messages.size(), 3);
    QTest::keyClick(files, Qt::Key_Down); // already at the end: nothing chosen
    QCOMPARE(messages.size(), 3);
    BrowserFixture::doubleClickRow(files, u"a.txt"_s); // one choice, not two
    QCOMPARE(messages.size(), 4);

    // Enter or Space chooses the selected file again, as a click does; a
    // held key's repeats choose nothing more.
    QTest::keyClick(files, Qt::Key_Return);
    QTest::keyClick(files, Qt::Key_Space);
    QCOMPARE(messages.size(), 6);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(files, &held);
    }
    QCOMPARE(messages.size(), 6);

    // Only the left button chooses: a right click selects nothing.
    const QModelIndex b = BrowserFixture::rowNamed(files, u"b.txt"_s);
    QTest::mouseClick(files->viewport(), Qt::RightButton, {}, files->visualRect(b).center());
    QCOMPARE(m_fixture->program->frmCopy().form().fileList("filFile1").fileName(), u"a.txt"_s);
    QCOMPARE(messages.size(), 6);

    // Pressed on one file and let go outside the list: what ends selected
    // is chosen, once.
    QTest::mousePress(files->viewport(), Qt::LeftButton, {}, files->visualRect(b).center());
    QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(m_fixture->program->frmCopy().form().fileList("filFile1").fileName(), u"b.txt"_s);
    QCOMPARE(messages.size(), 7);
    QCOMPARE(messages, QStringList(7, kNotValid));
}

void tst_BrowserWindows::firstArrowKeySelectsTheFirstFile() {
    m_fixture->write(u"work/autoexec.cfg"_s, "seta a 1\r\n");
    m_fixture->write(u"work/b.txt"_s, "x");
    QWidget* window = m_fixture->openBackup();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* files = BrowserFixture::control<QListView>(window, u"filFile"_s);
    QCOMPARE(QApplication::focusWidget(), files);
    QTest::keyClick(files, Qt::Key_Down);
    QCOMPARE(m_fixture->program->frmBackup().form().fileList("filFile").fileName(),
             u"autoexec.cfg"_s);
    QCOMPARE(m_fixture->recorder.messages, QStringList{u"autoexec.cfg Backed up to c:\\"_s});
}

void tst_BrowserWindows::unreadableFolderIsReportedAndTheListsStay_data() {
    QTest::addColumn<bool>("deleted"); // else the system refuses to open it
    QTest::addColumn<QString>("reason");
    QTest::newRow("deleted meanwhile") << true << systemReason(ENOENT);
    QTest::newRow("no permission") << false << systemReason(EACCES);
}

void tst_BrowserWindows::unreadableFolderIsReportedAndTheListsStay() {
    QFETCH(bool, deleted);
    QFETCH(QString, reason);
    m_fixture->write(u"work/autoexec.cfg"_s, "x");
    QDir().mkpath(m_fixture->path(u"work/locked"_s));
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    auto* folders = BrowserFixture::control<QListView>(window, u"dirDirectory1"_s);
    auto* files = BrowserFixture::control<QListView>(window, u"filFile1"_s);
    const QStringList folderRows = BrowserFixture::rows(folders);
    const QString locked = m_fixture->path(u"work/locked"_s);
    if (deleted) {
        QVERIFY(QDir(locked).removeRecursively());
    } else {
        hueloom::files::setFaultHook([locked](hueloom::files::FileStep step, const QString& path) {
            return step == hueloom::files::FileStep::Open && path == locked ? EACCES : 0;
        });
    }

    BrowserFixture::doubleClickRow(folders, u"locked"_s);
    QCOMPARE(m_fixture->recorder.messages,
             QStringList{u"The folder %1 cannot be read: %2"_s.arg(locked, reason)});
    hueloom::forms::Form& form = m_fixture->program->frmCopy().form();
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path(u"work"_s));
    QCOMPARE(form.fileList("filFile1").path(), m_fixture->path(u"work"_s));
    QCOMPARE(BrowserFixture::rows(folders), folderRows);
    QCOMPARE(BrowserFixture::rows(files), QStringList{u"autoexec.cfg"_s});
}

void tst_BrowserWindows::unreadableDriveIsReportedAndTheListsStay() {
    // d: is a drive without a medium: its root is not there.
    BrowserFixture::setDrives({makeDrive(u"c:"_s, m_fixture->cRoot()),
                               makeDrive(u"d:"_s, m_fixture->path(u"cdrom"_s)),
                               makeDrive(u"z:"_s, m_fixture->path())});
    m_fixture->write(u"work/autoexec.cfg"_s, "x");

    // The load step itself lands on d:.
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    const QString message = u"The drive d: [%1] cannot be read: %2"_s.arg(
        m_fixture->path(u"cdrom"_s), systemReason(ENOENT));
    QCOMPARE(m_fixture->recorder.messages, QStringList{message});
    auto* drives = BrowserFixture::control<QComboBox>(window, u"drvDrive1"_s);
    hueloom::forms::Form& form = m_fixture->program->frmCopy().form();
    QCOMPARE(drives->currentIndex(), 2);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path(u"work"_s));

    // So does the player.
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Up);
    QCOMPARE(m_fixture->recorder.messages, QStringList(2, message));
    QCOMPARE(drives->currentIndex(), 2);
    QCOMPARE(form.driveList("drvDrive1").drive(), u"z:"_s);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path(u"work"_s));
    QCOMPARE(BrowserFixture::rows(BrowserFixture::control<QListView>(window, u"filFile1"_s)),
             QStringList{u"autoexec.cfg"_s});
}

void tst_BrowserWindows::bringingForwardKeepsTheFolderButReopeningStartsOver() {
    QDir().mkpath(m_fixture->path(u"work/q4base"_s));
    QWidget* window = m_fixture->openCopy(u"bind"_s);
    hueloom::forms::Form& form = m_fixture->program->frmCopy().form();
    BrowserFixture::doubleClickRow(BrowserFixture::control<QListView>(window, u"dirDirectory1"_s),
                                   u"q4base"_s);
    const QString q4base = m_fixture->path(u"work/q4base"_s);
    QCOMPARE(form.folderList("dirDirectory1").path(), q4base);

    QCOMPARE(m_fixture->openCopy(u"bind"_s), window);
    QCOMPARE(form.folderList("dirDirectory1").path(), q4base);

    window->close();
    QVERIFY(!form.isOpen());
    QWidget* reopened = m_fixture->openCopy(u"bind"_s);
    QVERIFY(reopened);
    QCOMPARE(form.driveList("drvDrive1").listIndex(), 1);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path(u"work"_s));
}

void tst_BrowserWindows::windowsOpenInTheGameFolderFound_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("installed"); // the native port's ~/.quake4/q4base
#ifndef Q_OS_WIN                         // which keeps its real drives
    QTest::newRow("copy") << u"frmCopy"_s << true;
    QTest::newRow("backup") << u"frmBackup"_s << true;
#endif
    QTest::newRow("copy, nothing found: z: as before") << u"frmCopy"_s << false;
    QTest::newRow("backup, nothing found: z: as before") << u"frmBackup"_s << false;
}

void tst_BrowserWindows::windowsOpenInTheGameFolderFound() {
    QFETCH(QString, window);
    QFETCH(bool, installed);
    const bool copy = window == u"frmCopy";
    const QByteArray before = "seta com_allowConsole \"1\"\r\n";
    const QString config =
        installed ? u"home/player/.quake4/q4base/Quake4Config.cfg"_s : u"work/autoexec.cfg"_s;
    m_fixture->write(config, before);
    StoppedClock clock;
    const auto search =
        hueloom::app::startGameSearch({.environment = {m_fixture->cRoot(), {}}, .clock = &clock});
    QSignalSpy ended(search.get(), &hueloom::game_folders::InstallationSearch::searchEnded);
    QVERIFY(ended.wait(30000));

    const QString line = u"bind n \"seta ui_name '^1Vex'\""_s;
    QWidget* shown = copy ? m_fixture->openCopy(line) : m_fixture->openBackup();
    hueloom::forms::Form& form =
        copy ? m_fixture->program->frmCopy().form() : m_fixture->program->frmBackup().form();
    struct Lists {
        const char* drives;
        const char* folders;
        const char* files;
    };
    const Lists lists = copy ? Lists{"drvDrive1", "dirDirectory1", "filFile1"}
                             : Lists{"drvDrive", "dirDirectory", "filFile"};

    auto* drives = BrowserFixture::control<QComboBox>(shown, QString::fromLatin1(lists.drives));
    QStringList labels;
    for (int i = 0; i < drives->count(); ++i)
        labels.append(drives->itemText(i));
    const QString cLabel = makeDrive(u"c:"_s, m_fixture->cRoot()).label;
    const QString zLabel = makeDrive(u"z:"_s, m_fixture->path()).label;
    QCOMPARE(labels, (installed ? QStringList{cLabel, u"q: [Quake 4]"_s, zLabel}
                                : QStringList{cLabel, zLabel}));
    QCOMPARE(drives->currentIndex(), 1);
    const QString folder = QFileInfo(QFileInfo(m_fixture->path(config)).path()).canonicalFilePath();
    QCOMPARE(form.folderList(lists.folders).path(), QDir::toNativeSeparators(folder));
    QCOMPARE(form.fileList(lists.files).path(), QDir::toNativeSeparators(folder));
    auto* files = BrowserFixture::control<QListView>(shown, QString::fromLatin1(lists.files));
    const QString name = QFileInfo(config).fileName();
    QCOMPARE(BrowserFixture::rows(files), QStringList{name});
    QVERIFY(m_fixture->recorder.messages.isEmpty());

    // One click on the file does the window's work.
    BrowserFixture::clickRow(files, name);
    QCOMPARE(m_fixture->recorder.messages.size(), 1);
    if (copy) {
        QCOMPARE(m_fixture->read(config), before + line.toLatin1() + "\r\n");
    } else {
        QCOMPARE(m_fixture->read(u"home/player/"_s + name), before);
        QCOMPARE(m_fixture->read(config), before);
    }
}

void tst_BrowserWindows::aGameFoundLaterJoinsTheOpenWindowWhereItStands() {
#ifdef Q_OS_WIN
    QSKIP("Windows keeps its real drives and maps no game folder");
#endif
    m_fixture->write(u"home/player/.quake4/q4base/Quake4Config.cfg"_s, "x");
    m_fixture->write(u"work/autoexec.cfg"_s, "x");
    m_fixture->write(u"work/notes.txt"_s, "x");
    // The native folder cannot be looked at until the disk comes back.
    auto diskBack = std::make_shared<std::atomic<bool>>(false);
    StoppedClock clock;
    const auto search =
        hueloom::app::startGameSearch({.environment = {m_fixture->cRoot(), {}},
                                       .probe =
                                           [diskBack](const hueloom::game_folders::Look& look) {
                                               if (look.path.endsWith(u"/.quake4") && !*diskBack)
                                                   throw std::runtime_error("the disk is away");
                                               return hueloom::game_folders::probeFileSystem(look);
                                           },
                                       .clock = &clock});
    QSignalSpy ended(search.get(), &hueloom::game_folders::InstallationSearch::searchEnded);
    QVERIFY(ended.wait(30000));
    QVERIFY(search->installations().isEmpty());

    // The player opens the copy window on z:, as before, and picks a file.
    QWidget* copy = m_fixture->openCopy(u"bind"_s);
    hueloom::forms::Form& form = m_fixture->program->frmCopy().form();
    auto* drives = BrowserFixture::control<QComboBox>(copy, u"drvDrive1"_s);
    auto* files = BrowserFixture::control<QListView>(copy, u"filFile1"_s);
    QCOMPARE(drives->count(), 2);
    QCOMPARE(form.driveList("drvDrive1").drive(), u"z:"_s);
    // It asked the place again, in vain.
    QTRY_VERIFY(!search->isSearching());
    QCOMPARE(drives->count(), 2);
    m_fixture->recorder.messages.clear();
    files->setCurrentIndex(BrowserFixture::rowNamed(files, u"notes.txt"_s));

    // The next window to open asks again, and the game's drive joins the
    // open window's list without moving it.
    *diskBack = true;
    m_fixture->openBackup();
    QTRY_COMPARE(drives->count(), 3);
    QCOMPARE(drives->itemText(1), u"q: [Quake 4]"_s);
    QCOMPARE(drives->currentIndex(), 2);
    QCOMPARE(form.driveList("drvDrive1").drive(), u"z:"_s);
    QCOMPARE(form.folderList("dirDirectory1").path(), m_fixture->path(u"work"_s));
    QCOMPARE(form.fileList("filFile1").fileName(), u"notes.txt"_s);
    QVERIFY(m_fixture->recorder.messages.isEmpty());

    // The drive is there to be picked.
    drives->setCurrentIndex(1);
    QCOMPARE(form.folderList("dirDirectory1").path(),
             QDir::toNativeSeparators(
                 QFileInfo(m_fixture->path(u"home/player/.quake4/q4base"_s)).canonicalFilePath()));
}

void tst_BrowserWindows::screenshots() {
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, "x");
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, "x");
    m_fixture->write(u"work/q4base/DoomConfig.cfg"_s, "x");
    QDir().mkpath(m_fixture->path(u"work/q4base/maps"_s));
    QDir::setCurrent(m_fixture->path(u"work/q4base"_s));
    for (QWidget* window : {m_fixture->openCopy(u"bind"_s), m_fixture->openBackup()}) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString path =
            QDir(QCoreApplication::applicationDirPath()).filePath(window->objectName() + u".png"_s);
        QVERIFY(window->grab().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
}

QTEST_MAIN(tst_BrowserWindows)
#include "tst_browser_windows.moc"
