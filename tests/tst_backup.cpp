// Choosing a configuration file in "Backup Quake4Config": the copy to the
// root of drive c:, the same-file cases, and every way a backup can fail.
// The backup is always entirely the old one or entirely the new one, no
// temporary file stays behind, and the chosen file never changes.

#include "browser_fixture.h"
#include "config_tools/windows_places_p.h"
#include "config_tools/write_rules.h"
#include "files/fault_hook_p.h"
#include "system_reason.h"

#include <cerrno>
#include <csignal>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include "file_size_limit.h"

#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using hueloom::files::FileStep;

namespace {
// Message expected when the chosen file's name is not one the backup accepts; nothing is copied
// after it.
const QString kNotValid = u"Not a Valid Config file."_s;
// Message expected when the chosen file is the backup in c:'s root itself, whether it is reached
// directly, through a linked folder, a symbolic link or a hard link.
const QString kAlreadyTheBackup = u"Already the Backup .cfg"_s;
} // namespace

// Each test runs on a new BrowserFixture built in init and destroyed in cleanup, so files written
// by one test never reach the next.
class tst_Backup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copiesToTheRootOfDriveC_data();
    void copiesToTheRootOfDriveC();
    void laterBackupReplacesTheEarlierOne();
    void otherNamesGetOnlyTheNameCheck();
    void theBackupItselfIsAlreadyTheBackup_data();
    void theBackupItselfIsAlreadyTheBackup();
    void failedBackupSaysSoAndKeepsTheOldOne_data();
    void failedBackupSaysSoAndKeepsTheOldOne();
    void noDriveCMeansNoBackup();

private:
    // Opens the backup window on a folder and clicks a file there.
    void choose(const QString& folder, const QString& name);
    // The tests treat the fixture's home/player folder as the root of c:, so the backup of a name
    // is looked for there.
    QString backupPath(const QString& name) const {
        return m_fixture->path(u"home/player/"_s + name);
    }

    // Held in an optional so that init can build a new fixture and cleanup can destroy it between
    // tests.
    std::optional<BrowserFixture> m_fixture;
};

void tst_Backup::initTestCase() {
    // Runs once, before the first test's init.
    hueloom::app::initialiseProgramRuntime();
}

void tst_Backup::init() {
    // c: here is a temporary folder, not the locked root of a Windows system
    // drive; what a refusal there says is tst_config_writes' concern.
    hueloom::config_tools::setWindowsPlaces(hueloom::config_tools::WindowsPlaces{});
    // Both accepted files are written into work/q4base, the folder the tests choose from; their
    // CRLF endings are later compared byte for byte.
    m_fixture.emplace();
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, "seta main 1\r\n");
    m_fixture->write(u"work/q4base/autoexec.cfg"_s, "seta auto 1\r\n");
}

void tst_Backup::cleanup() {
    // The fixture is destroyed before the places override is lifted, the reverse of the order in
    // init.
    m_fixture.reset();
    hueloom::config_tools::setWindowsPlaces(std::nullopt);
}

void tst_Backup::choose(const QString& folder, const QString& name) {
    // The window is opened only if it is not already open, so several choices in one test share
    // one window and one recorder of messages.
    if (!m_fixture->program->frmBackup().form().isOpen())
        m_fixture->openBackup();
    hueloom::forms::Form& form = m_fixture->program->frmBackup().form();
    // Setting the folder list's path refreshes filFile, which clickRow then searches for the row
    // with this name.
    form.folderList("dirDirectory").setPath(m_fixture->path(folder));
    BrowserFixture::clickRow(BrowserFixture::control<QListView>(form.window(), u"filFile"_s), name);
}

void tst_Backup::copiesToTheRootOfDriveC_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("content");
    // The main file's message drops the .cfg extension while autoexec.cfg keeps it; the expected
    // texts pin that difference.
    QTest::newRow("main") << u"Quake4Config.cfg"_s << u"Quake4Config Backed up to c:\\"_s
                          << QByteArray("seta main 1\r\n");
    QTest::newRow("auto-executed") << u"autoexec.cfg"_s << u"autoexec.cfg Backed up to c:\\"_s
                                   << QByteArray("seta auto 1\r\n");
}

void tst_Backup::copiesToTheRootOfDriveC() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, content);
    // The earlier backup is longer than the new content, so the exact comparison below shows the
    // old file was replaced whole, with no leftover tail from it.
    m_fixture->write(u"home/player/"_s + name, "an earlier backup, longer than the new one\r\n");
    choose(u"work/q4base"_s, name);
    QCOMPARE(m_fixture->recorder.messages, QStringList{message});
    QCOMPARE(m_fixture->read(u"home/player/"_s + name), content);
    QCOMPARE(m_fixture->read(u"work/q4base/"_s + name), content);
    // Only the backup is in c:'s root afterwards, so no temporary copy stayed behind.
    QCOMPARE(m_fixture->entries(u"home/player"_s), QStringList{name});
    // A successful backup leaves the window open for another choice.
    QVERIFY(m_fixture->program->frmBackup().form().isOpen());
}

void tst_Backup::laterBackupReplacesTheEarlierOne() {
    m_fixture->write(u"work/other/autoexec.cfg"_s, "seta other 1\r\n");
    choose(u"work/q4base"_s, u"autoexec.cfg"_s);
    // The same name is chosen from a second folder: the backup ends with work/other's content and
    // both choices report success.
    choose(u"work/other"_s, u"autoexec.cfg"_s);
    QCOMPARE(m_fixture->recorder.messages, QStringList(2, u"autoexec.cfg Backed up to c:\\"_s));
    QCOMPARE(m_fixture->read(u"home/player/autoexec.cfg"_s), QByteArray("seta other 1\r\n"));
}

void tst_Backup::otherNamesGetOnlyTheNameCheck() {
    // The .bak file is listed but fails the name check, so nothing reaches c:.
    m_fixture->write(u"work/q4base/autoexec.cfg.bak"_s, "x");
    choose(u"work/q4base"_s, u"autoexec.cfg.bak"_s);
    QCOMPARE(m_fixture->recorder.messages, QStringList{kNotValid});
    QVERIFY(m_fixture->entries(u"home/player"_s).isEmpty());
}

void tst_Backup::theBackupItselfIsAlreadyTheBackup_data() {
    QTest::addColumn<QString>("folder"); // empty: walk down z: to c:'s root by double-clicks
    QTest::newRow("the root of c:") << u"home/player"_s;
    QTest::newRow("c:'s root reached by walking down z:") << QString();
    // work/home becomes a symbolic link to c:'s root, so this folder path differs but lists the
    // backup itself.
    QTest::newRow("a linked folder leading to c:'s root") << u"work/home"_s;
    QTest::newRow("a symbolic link to the backup") << u"work/linked"_s;
    QTest::newRow("a hard link to the backup") << u"work/hard"_s;
}

void tst_Backup::theBackupItselfIsAlreadyTheBackup() {
    QFETCH(QString, folder);
    // The backup gets content different from the source, so any copy onto it would show in the
    // comparison at the end.
    m_fixture->write(u"home/player/autoexec.cfg"_s, "seta backup 1\r\n");
    // Made on every platform, since the hard-link row runs on Windows too.
    QDir().mkpath(m_fixture->path(u"work/hard"_s));
#ifdef Q_OS_WIN
    if (folder == u"work/linked" || folder == u"work/home")
        QSKIP("symbolic links need a privilege on Windows that a standard account lacks");
    // CreateHardLinkW takes the new name first and the existing file second, making
    // work/hard/autoexec.cfg another name for the backup.
    QVERIFY(::CreateHardLinkW(
        reinterpret_cast<const wchar_t*>(m_fixture->path(u"work/hard/autoexec.cfg"_s).utf16()),
        reinterpret_cast<const wchar_t*>(backupPath(u"autoexec.cfg"_s).utf16()), nullptr));
#else
    QDir().mkpath(m_fixture->path(u"work/linked"_s));
    QVERIFY(
        QFile::link(backupPath(u"autoexec.cfg"_s), m_fixture->path(u"work/linked/autoexec.cfg"_s)));
    // POSIX link takes the existing file first and the new name second, and returns 0 on success.
    QCOMPARE(::link(QFile::encodeName(backupPath(u"autoexec.cfg"_s)).constData(),
                    QFile::encodeName(m_fixture->path(u"work/hard/autoexec.cfg"_s)).constData()),
             0);
    // The linked-folder row depends on this link from work/home to c:'s root.
    QVERIFY(QFile::link(m_fixture->cRoot(), m_fixture->path(u"work/home"_s)));
#endif

    if (folder.isEmpty()) {
        // The fixture root, home and player are double-clicked in turn to reach c:'s root by a
        // path under drive z:.
        QWidget* window = m_fixture->openBackup();
        auto* folders = BrowserFixture::control<QListView>(window, u"dirDirectory"_s);
        BrowserFixture::doubleClickRow(folders, m_fixture->path());
        BrowserFixture::doubleClickRow(folders, u"home"_s);
        BrowserFixture::doubleClickRow(folders, u"player"_s);
        // The drive list still shows z:, so the backup must be recognised by the file reached, not
        // by the drive letter.
        QCOMPARE(m_fixture->program->frmBackup().form().driveList("drvDrive").drive(), u"z:"_s);
        BrowserFixture::clickRow(BrowserFixture::control<QListView>(window, u"filFile"_s),
                                 u"autoexec.cfg"_s);
    } else {
        choose(folder, u"autoexec.cfg"_s);
    }
    QCOMPARE(m_fixture->recorder.messages, QStringList{kAlreadyTheBackup});
    // The backup keeps its own content and no temporary file sits beside it.
    QCOMPARE(m_fixture->read(u"home/player/autoexec.cfg"_s), QByteArray("seta backup 1\r\n"));
    QCOMPARE(m_fixture->entries(u"home/player"_s), QStringList{u"autoexec.cfg"_s});
#ifndef Q_OS_WIN
    // The symbolic link is still a link, so nothing was written in its place.
    QVERIFY(QFileInfo(m_fixture->path(u"work/linked/autoexec.cfg"_s)).isSymLink());
#endif
}

void tst_Backup::failedBackupSaysSoAndKeepsTheOldOne_data() {
    QTest::addColumn<QString>("fault");
    // reason is the text expected after the last colon of the failure message.
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only earlier backup")
        << u"read-only"_s << u"%1 (the file is read-only)"_s.arg(systemReason(EACCES));
    // Qt's own words for a file it cannot open: Windows' on Windows.
    QTest::newRow("source deleted after the listing")
        << u"vanished"_s << systemReason(ENOENT, SystemError::FileNotFound);
    QTest::newRow("source cannot be opened") << u"open source"_s << systemReason(EACCES);
    QTest::newRow("no right to write in c:") << u"open backup"_s << systemReason(EACCES);
    QTest::newRow("disk full while copying") << u"write"_s << systemReason(ENOSPC);
    QTest::newRow("closing the copy fails") << u"close"_s << systemReason(EIO);
    QTest::newRow("putting the copy in place fails") << u"rename"_s << systemReason(EACCES);
    QTest::newRow("file-size limit cuts the copy short") << u"size limit"_s << systemReason(EFBIG);
}

void tst_Backup::failedBackupSaysSoAndKeepsTheOldOne() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    if (fault == u"size limit")
        QSKIP("file-size limits are a POSIX fault");
#endif
    const QByteArray old("seta old 1\r\n");
    m_fixture->write(u"home/player/Quake4Config.cfg"_s, old);
    // The 20000-byte source differs from the old backup, and a copy cut off at the 10000-byte
    // limit below would show as a different file.
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, QByteArray(20000, 'n'));
    const QString source = m_fixture->path(u"work/q4base/Quake4Config.cfg"_s);
    // The folder is listed before any fault is set up, so the source still appears in the list
    // even in the row that deletes it next.
    m_fixture->openBackup();
    m_fixture->program->frmBackup()
        .form()
        .folderList("dirDirectory")
        .setPath(m_fixture->path(u"work/q4base"_s));

    if (fault == u"read-only")
        QVERIFY(QFile::setPermissions(backupPath(u"Quake4Config.cfg"_s), QFile::ReadOwner));
    if (fault == u"vanished")
        QVERIFY(QFile::remove(source));
    const QString backup = backupPath(u"Quake4Config.cfg"_s);
    // The hook gets each file step with its path and returns an errno to fail that step, or 0 to
    // let it run; open faults match one path only, so opening the other file goes ahead, while the
    // rename fault hits any rename.
    hueloom::files::setFaultHook([&](FileStep step, const QString& path) {
        if ((fault == u"open source" && step == FileStep::Open && path == source) ||
            (fault == u"open backup" && step == FileStep::Open && path == backup) ||
            (fault == u"rename" && step == FileStep::Rename))
            return EACCES;
        if (fault == u"write" && step == FileStep::Write)
            return ENOSPC;
        if (fault == u"close" && step == FileStep::Close)
            return EIO;
        return 0;
    });
#ifndef Q_OS_WIN
    // Kept in an optional so that only the size-limit row sets a limit; resetting it right after
    // the click lifts the limit before the fixture reads and checks files.
    std::optional<FileSizeLimit> limit;
    if (fault == u"size limit")
        limit.emplace(10000, FileSizeLimit::Signal::AsTheProgramSetIt);
#endif
    BrowserFixture::clickRow(
        BrowserFixture::control<QListView>(m_fixture->backupWindow(), u"filFile"_s),
        u"Quake4Config.cfg"_s);
#ifndef Q_OS_WIN
    limit.reset();
#endif

    QCOMPARE(m_fixture->recorder.messages,
             QStringList{u"The backup was not made: could not copy %1 to %2: %3"_s.arg(
                 source, backup, reason)});
    QCOMPARE(m_fixture->read(u"home/player/Quake4Config.cfg"_s), old);
    // Only the backup is in c:'s root, so the failed copy left no temporary file.
    QCOMPARE(m_fixture->entries(u"home/player"_s), QStringList{u"Quake4Config.cfg"_s});
    // In the vanished row the source was deleted on purpose, so its content is checked only in the
    // other rows.
    if (fault != u"vanished")
        QCOMPARE(m_fixture->read(u"work/q4base/Quake4Config.cfg"_s), QByteArray(20000, 'n'));
}

void tst_Backup::noDriveCMeansNoBackup() {
    // The only drive is d:, mapped to the fixture's root, so there is no c: to copy to.
    BrowserFixture::setDrives({hueloom::files::makeDrive(u"d:"_s, m_fixture->path())});
    choose(u"work/q4base"_s, u"autoexec.cfg"_s);
    QCOMPARE(m_fixture->recorder.messages,
             QStringList{
                 u"The backup was not made: could not copy %1 to c:\\: there is no drive c:"_s.arg(
                     m_fixture->path(u"work/q4base/autoexec.cfg"_s))});
    QVERIFY(m_fixture->entries(u"home/player"_s).isEmpty());
}

QTEST_MAIN(tst_Backup)
#include "tst_backup.moc"
