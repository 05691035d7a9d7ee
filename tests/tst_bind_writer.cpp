// Choosing a configuration file in "Copy Quake4Config": the bytes appended,
// the messages, and the failure path with its one second attempt. Every
// fault test checks that the file is exactly as before, or as before plus
// one whole line.

#include "browser_fixture.h"
#include "custom_colours/frm_custom_colors.h"
#include "files/fault_hook_p.h"
#include "system_reason.h"

#include <QApplication>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#ifndef Q_OS_WIN
#include "file_size_limit.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using hueloom::files::FileStep;

// Registering FileStep lets it serve as a QTest data column in the retry test.
Q_DECLARE_METATYPE(FileStep)

namespace {

// In the fault tests this message also appears after a first failed attempt, before the second
// attempt's outcome is reported.
const QString kNotValid = u"Not a Valid Config file."_s;
// Every character of this line is Latin-1, so kBind.toLatin1() gives the exact bytes expected in
// the file.
const QString kBind = uR"(bind n "seta ui_name '^1Vex'")"_s;

} // namespace

class tst_BindWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void appendsThePreviewAsOneLine_data();
    void appendsThePreviewAsOneLine();
    void choosingTwiceAppendsTwice();
    void previewIsReadAtTheMomentOfTheChoice();
    void otherNamesWriteNothing_data();
    void otherNamesWriteNothing();
    void failureRetriesOnceAndWritesOneWholeLine_data();
    void failureRetriesOnceAndWritesOneWholeLine();
    void fullDeviceFailsTwiceAndSaysWhy();
    void shortWritesLeaveTheFileAsItWas();
    void closedMainWindowMeansNoBindLine();
    void partLineThatCannotBeTakenBackIsNotTriedAgain();
    void programmingErrorIsNotTakenForAFileThatCannotBeWritten();

private:
    // Absolute path of a file in work/q4base, as it appears in failure messages.
    QString configPath(const QString& name) const {
        return m_fixture->path(u"work/q4base/"_s + name);
    }
    // Opens the copy window on q4base and clicks a file there.
    void choose(const QString& name);
    // The file list of the copy window; clicking a row there is the choice that writes the bind.
    QListView* fileList() const {
        return BrowserFixture::control<QListView>(m_fixture->copyWindow(), u"filFile1"_s);
    }

    // Held in an optional so init can build a new fixture and cleanup can destroy it between
    // tests.
    std::optional<BrowserFixture> m_fixture;
};

void tst_BindWriter::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
}

void tst_BindWriter::init() {
    m_fixture.emplace();
    QVERIFY(QDir().mkpath(m_fixture->path(u"work/q4base"_s)));
    // The working directory is moved into q4base for each test as well as creating it.
    QDir::setCurrent(m_fixture->path(u"work/q4base"_s));
}

void tst_BindWriter::cleanup() {
    m_fixture.reset();
}

void tst_BindWriter::choose(const QString& name) {
    // The copy window is opened with kBind only if it is not already open, so a second choice
    // reuses the window and whatever preview it holds.
    if (!m_fixture->program->frmCopy().form().isOpen())
        m_fixture->openCopy(kBind);
    BrowserFixture::clickRow(fileList(), name);
}

void tst_BindWriter::appendsThePreviewAsOneLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QByteArray>("after");
    // Columns are the file name, its bytes before, the preview text at the moment of choice, and
    // the bytes expected after.
    const QByteArray config("seta com_showFPS \"1\"\r\n");
    QTest::newRow("bind line after the last line")
        << u"autoexec.cfg"_s << config << kBind
        << config + R"(bind n "seta ui_name '^1Vex'")" + "\r\n";
    QTest::newRow("main configuration file")
        << u"Quake4Config.cfg"_s << config << kBind
        << config + R"(bind n "seta ui_name '^1Vex'")" + "\r\n";
    QTest::newRow("last line without a line break gets one first")
        << u"autoexec.cfg"_s << QByteArray("seta a 1") << u"bind x y"_s
        << QByteArray("seta a 1\r\nbind x y\r\n");
    // An empty file gets no leading line break, only the line and its CRLF.
    QTest::newRow("empty file") << u"autoexec.cfg"_s << QByteArray() << u"bind x y"_s
                                << QByteArray("bind x y\r\n");
    QTest::newRow("emptied preview appends a line break only")
        << u"Quake4Config.cfg"_s << config << QString() << config + "\r\n";
    QTest::newRow("blanks written unchanged")
        << u"autoexec.cfg"_s << config << u"   "_s << config + "   \r\n";
    QTest::newRow("accented letters in Windows-1252, others as ?")
        << u"autoexec.cfg"_s << QByteArray() << u"bind n \"seta ui_name 'Zoë€Ж'\""_s
        << QByteArray("bind n \"seta ui_name 'Zo\xEB\x80?'\"\r\n");
}

void tst_BindWriter::appendsThePreviewAsOneLine() {
    QFETCH(QString, name);
    QFETCH(QByteArray, before);
    QFETCH(QString, preview);
    QFETCH(QByteArray, after);
    m_fixture->write(u"work/q4base/"_s + name, before);
    m_fixture->openCopy(kBind);
    // The player edits the preview after the window opened.
    m_fixture->setPreview(preview);
    choose(name);
    QCOMPARE(m_fixture->read(u"work/q4base/"_s + name), after);
    // The success message names the file by its bare name, not its path.
    QCOMPARE(m_fixture->recorder.messages, QStringList{u"Name bind Copied to "_s + name});
    QVERIFY(m_fixture->program->frmCopy().form().isOpen());
}

void tst_BindWriter::choosingTwiceAppendsTwice() {
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, "seta a 1\r\n");
    choose(u"autoexec.cfg"_s);
    // A second choice of the same file appends the line again; nothing checks whether it is
    // already there.
    choose(u"autoexec.cfg"_s);
    const QByteArray line = kBind.toLatin1() + "\r\n";
    QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s), "seta a 1\r\n" + line + line);
    QCOMPARE(m_fixture->recorder.messages, QStringList(2, u"Name bind Copied to autoexec.cfg"_s));
}

void tst_BindWriter::previewIsReadAtTheMomentOfTheChoice() {
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, QByteArray());
    m_fixture->openCopy(kBind);
    // Clear empties the preview; a new preview fills it again.
    QTest::mouseClick(BrowserFixture::control<QPushButton>(m_fixture->mainWindow(), u"cmdClear"_s),
                      Qt::LeftButton);
    // After Clear this choice writes with the emptied preview, which only adds a line break;
    // removing the file next discards that, so only the second choice's bytes remain to check.
    choose(u"autoexec.cfg"_s);
    // A file deleted after the list showed it is created anew.
    QVERIFY(QFile::remove(configPath(u"autoexec.cfg"_s)));
    m_fixture->setPreview(u"bind k \"seta ui_name 'K'\""_s);
    // The file no longer exists, so this choice creates it holding just the new preview line.
    choose(u"autoexec.cfg"_s);
    QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s),
             QByteArray("bind k \"seta ui_name 'K'\"\r\n"));
    QCOMPARE(m_fixture->recorder.messages, QStringList(2, u"Name bind Copied to autoexec.cfg"_s));
}

void tst_BindWriter::otherNamesWriteNothing_data() {
    QTest::addColumn<QString>("name");
    // Names are compared with case, so a different case, an extra extension or another file name
    // all fail the check.
    QTest::newRow("another case") << u"Autoexec.cfg"_s;
    QTest::newRow("a further extension") << u"Quake4Config.cfg.bak"_s;
    QTest::newRow("another file") << u"DoomConfig.cfg"_s;
}

void tst_BindWriter::otherNamesWriteNothing() {
    QFETCH(QString, name);
    m_fixture->write(u"work/q4base/"_s + name, "seta a 1\r\n");
    // The listing is taken before the choice, so the comparison after it shows no new file was
    // created.
    const QStringList before = m_fixture->entries(u"work/q4base"_s);
    choose(name);
    QCOMPARE(m_fixture->recorder.messages, QStringList{kNotValid});
    QCOMPARE(m_fixture->read(u"work/q4base/"_s + name), QByteArray("seta a 1\r\n"));
    QCOMPARE(m_fixture->entries(u"work/q4base"_s), before);
}

void tst_BindWriter::failureRetriesOnceAndWritesOneWholeLine_data() {
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("failures"); // 1: the second attempt succeeds
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reason");
    // Two failure counts, existing or new file, and three steps give twelve rows.
    for (const int failures : {1, 2}) {
        for (const bool exists : {true, false}) {
            const char* attempt = failures == 1 ? "second attempt writes" : "both attempts fail";
            const char* file = exists ? "existing file" : "new file";
            QTest::addRow("open fails, %s, %s", attempt, file)
                << FileStep::Open << failures << exists << systemReason(EACCES);
            QTest::addRow("write fails, %s, %s", attempt, file)
                << FileStep::Write << failures << exists << systemReason(ENOSPC);
            QTest::addRow("close fails, %s, %s", attempt, file)
                << FileStep::Close << failures << exists << systemReason(EIO);
        }
    }
}

void tst_BindWriter::failureRetriesOnceAndWritesOneWholeLine() {
    QFETCH(FileStep, step);
    QFETCH(int, failures);
    QFETCH(bool, exists);
    QFETCH(QString, reason);
    // The existing content has no final line break, so a success shows the CRLF added before the
    // line.
    const QByteArray before("seta a 1");
    if (exists)
        m_fixture->write(u"work/q4base/autoexec.cfg"_s, before);
    // other.cfg must be untouched, showing the writer works on the chosen file only.
    m_fixture->write(u"work/q4base/other.cfg"_s, "x");
    m_fixture->openCopy(kBind);

    if (!exists) {
        // Listed, then deleted before the player chooses it.
        m_fixture->write(u"work/q4base/autoexec.cfg"_s, "");
        // The file is listed first so its row can be clicked, then removed before the choice,
        // making the write create it.
        m_fixture->program->frmCopy()
            .form()
            .fileList("filFile1")
            .setPath(m_fixture->path(u"work/q4base"_s));
        QVERIFY(QFile::remove(configPath(u"autoexec.cfg"_s)));
    }
    int failed = 0;
    // Only the step under test fails, and only until it has failed failures times; e.g. with
    // failures 1, the first attempt fails and the second runs normally.
    hueloom::files::setFaultHook([&](FileStep asked, const QString&) {
        if (asked != step || failed == failures)
            return 0;
        ++failed;
        // The errno per step matches the reason column of the data.
        return step == FileStep::Write ? ENOSPC : step == FileStep::Close ? EIO : EACCES;
    });
    // What the file holds while "Not a Valid Config file." is up.
    QByteArray duringMessage = "<no message>";
    // Called while each message is up, this captures the file at the moment of the first message,
    // proving the failed attempt left it as before.
    m_fixture->recorder.onMessage = [&](const QString& text) {
        if (text == kNotValid)
            duringMessage = m_fixture->read(u"work/q4base/autoexec.cfg"_s);
    };
    choose(u"autoexec.cfg"_s);
    m_fixture->recorder.onMessage = {};

    // For the new-file rows, both the content during the message and the content after two
    // failures are compared with this marker.
    const QByteArray old = exists ? before : QByteArray("<missing>");
    QCOMPARE(duringMessage, old);
    if (failures == 1) {
        QCOMPARE(m_fixture->recorder.messages,
                 (QStringList{kNotValid, u"Name bind Copied to autoexec.cfg"_s}));
        const QByteArray line = kBind.toLatin1() + "\r\n";
        QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s),
                 exists ? before + "\r\n" + line : line);
    } else {
        QCOMPARE(m_fixture->recorder.messages,
                 (QStringList{kNotValid, u"The bind was not written to %1: %2"_s.arg(
                                             configPath(u"autoexec.cfg"_s), reason)}));
        QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s), old);
    }
    // The failing step was reached on each attempt that was meant to fail.
    QCOMPARE(failed, failures);
    QCOMPARE(m_fixture->read(u"work/q4base/other.cfg"_s), QByteArray("x"));
}

void tst_BindWriter::fullDeviceFailsTwiceAndSaysWhy() {
#ifdef Q_OS_WIN
    QSKIP("/dev/full is a POSIX device");
#else
    // autoexec.cfg is a link to a device on which every write fails.
    QVERIFY(QFile::link(u"/dev/full"_s, configPath(u"autoexec.cfg"_s)));
    choose(u"autoexec.cfg"_s);
    QCOMPARE(m_fixture->recorder.messages,
             (QStringList{kNotValid, u"The bind was not written to %1: %2"_s.arg(
                                         configPath(u"autoexec.cfg"_s), systemReason(ENOSPC))}));
#endif
}

void tst_BindWriter::shortWritesLeaveTheFileAsItWas() {
#ifdef Q_OS_WIN
    QSKIP("a short write is made with a file-size limit, which Windows does not have");
#else
    // With 40 bytes present and a 50-byte limit, only 10 bytes of the longer bind line fit, so
    // each attempt is cut short.
    const QByteArray before(40, 's');
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, before);
    m_fixture->openCopy(kBind);
    {
        // Room for part of the line only, on both attempts.
        FileSizeLimit limit(50, FileSizeLimit::Signal::AsTheProgramSetIt);
        choose(u"Quake4Config.cfg"_s);
    }
    QCOMPARE(m_fixture->recorder.messages,
             (QStringList{kNotValid, u"The bind was not written to %1: %2"_s.arg(
                                         configPath(u"Quake4Config.cfg"_s), systemReason(EFBIG))}));
    // The partly written line was taken back, leaving the original 40 bytes.
    QCOMPARE(m_fixture->read(u"work/q4base/Quake4Config.cfg"_s), before);

    // The player makes room while the message is up: the second attempt
    // writes the line once, whole.
    m_fixture->recorder.messages.clear();
    {
        FileSizeLimit limit(50, FileSizeLimit::Signal::AsTheProgramSetIt);
        // The limit is lifted while the first failure's message is up, so the second attempt has
        // room.
        m_fixture->recorder.onMessage = [&](const QString&) { limit.lift(); };
        choose(u"Quake4Config.cfg"_s);
        m_fixture->recorder.onMessage = {};
    }
    QCOMPARE(m_fixture->recorder.messages,
             (QStringList{kNotValid, u"Name bind Copied to Quake4Config.cfg"_s}));
    // The line appears once, after the CRLF added to the unterminated content.
    QCOMPARE(m_fixture->read(u"work/q4base/Quake4Config.cfg"_s),
             before + "\r\n" + kBind.toLatin1() + "\r\n");
#endif
}

void tst_BindWriter::closedMainWindowMeansNoBindLine() {
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, "seta a 1\r\n");
    m_fixture->openCopy(kBind);
    // Closing the main window leaves no preview to read at the choice.
    m_fixture->mainWindow()->close();
    QVERIFY(!m_fixture->program->frmHueloom().form().isOpen());
    choose(u"autoexec.cfg"_s);
    QCOMPARE(m_fixture->recorder.messages,
             QStringList{u"You must have something in the preview bind window first!"_s});
    // Without a preview nothing is written, not even a line break.
    QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s), QByteArray("seta a 1\r\n"));
    QVERIFY(!m_fixture->program->frmHueloom().form().isOpen());

    // A custom colour opens a new main window, empty: still no bind line.
    m_fixture->program->frmCustomColors().cmdCustomColors_Click(0);
    QVERIFY(m_fixture->program->frmHueloom().form().isOpen());
    choose(u"autoexec.cfg"_s);
    // Only the one new message was added, the same refusal as before.
    QCOMPARE(m_fixture->recorder.messages.size(), 2);
    QCOMPARE(m_fixture->recorder.messages.last(),
             u"You must have something in the preview bind window first!"_s);
    QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s), QByteArray("seta a 1\r\n"));

    // Once the player builds a line in the new main window, that is written.
    m_fixture->setPreview(kBind);
    choose(u"autoexec.cfg"_s);
    QCOMPARE(m_fixture->recorder.messages.last(), u"Name bind Copied to autoexec.cfg"_s);
    QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s),
             QByteArray("seta a 1\r\n") + kBind.toLatin1() + "\r\n");
}

void tst_BindWriter::partLineThatCannotBeTakenBackIsNotTriedAgain() {
#ifdef Q_OS_WIN
    QSKIP("append-only files and file-size limits are Linux faults");
#else
    // An append-only file can grow but not be cut back, even by root: a cut
    // short line stays, and a second attempt would add a whole one after it.
    const QByteArray before(40, 's');
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, before);
    const QByteArray name = QFile::encodeName(configPath(u"Quake4Config.cfg"_s));
    // Opened read-only just to read and change the file's attribute flags.
    const int fd = ::open(name.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    int flags = 0;
    // The comma operator sets the append-only bit and then applies it; if either ioctl fails the
    // descriptor is closed and the test skipped.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
        ::close(fd);
        QSKIP("this file system or user cannot mark a file append-only");
    }
    m_fixture->openCopy(kBind);
    {
        // The 50-byte limit cuts the line after 10 bytes, and the append-only flag stops those
        // bytes from being cut back.
        FileSizeLimit limit(50, FileSizeLimit::Signal::AsTheProgramSetIt);
        choose(u"Quake4Config.cfg"_s);
    }
    // The flag is cleared before the descriptor closes, so the fixture can later delete the file.
    flags &= ~FS_APPEND_FL;
    QCOMPARE(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
    ::close(fd);
    // A single message and no "Not a Valid Config file.": the part line is reported and no second
    // attempt follows.
    QCOMPARE(m_fixture->recorder.messages,
             QStringList{u"The bind may be only partly written to %1, which could not be put "
                         u"back as it was: %2"_s.arg(configPath(u"Quake4Config.cfg"_s),
                                                     systemReason(EFBIG))});
    // 50 bytes is the 40 original plus 10 of the cut line, so no further line was appended.
    QCOMPARE(m_fixture->read(u"work/q4base/Quake4Config.cfg"_s).size(), 50);
#endif
}

QTEST_MAIN(tst_BindWriter)
// A fault in the program itself (here the preview cannot be read) reaches
// the error boundary as what it is; it is not reported as a file that
// could not be written, nor does it lead to a second attempt.
void tst_BindWriter::programmingErrorIsNotTakenForAFileThatCannotBeWritten() {
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, "seta a 1\r\n");
    // FrmCopy reads the preview through this callable at the moment of choice; here it throws
    // instead of returning one.
    hueloom::config_tools::FrmCopy copy([]() -> hueloom::config_tools::PreviewAtChoice {
        throw std::logic_error("The window has no control txtPreview.");
    });
    // The window is shown directly rather than through the fixture's openCopy, so this FrmCopy and
    // its throwing callable handle the click.
    copy.form().show();
    BrowserFixture::clickRow(
        BrowserFixture::control<QListView>(copy.form().window(), u"filFile1"_s), u"autoexec.cfg"_s);
    // Only the exception's own text is recorded, with no "Not a Valid Config file." and no
    // write-failure message.
    QCOMPARE(m_fixture->recorder.messages, QStringList{u"The window has no control txtPreview."_s});
    // The file is unchanged, so nothing was appended before the exception.
    QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s), QByteArray("seta a 1\r\n"));
}

#include "tst_bind_writer.moc"
