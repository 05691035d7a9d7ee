// Where "Copy Quake4Config" writes when the file chosen is not safe to write
// as it is: the game is running and will rewrite Quake4Config.cfg, the
// game reads Windows' VirtualStore copy instead, autoexec.cfg binds the
// same key, and what a refused backup or append says.

#include "browser_fixture.h"
#include "config_tools/windows_places_p.h"
#include "config_tools/write_rules.h"
#include "files/fault_hook_p.h"
#include "running_game/process_source_p.h"
#include "running_game/running_game.h"
#include "system_reason.h"

#include <cerrno>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using hueloom::forms::Answer;
using hueloom::running_game::Process;

Q_DECLARE_METATYPE(Answer)

namespace {

const QString kBind = uR"(bind n "seta ui_name '^1Vex'")"_s;
const QByteArray kLine = kBind.toLatin1() + "\r\n";
const QByteArray kConfig = "seta com_showFPS \"1\"\r\n";

// The processes of a machine on which the game runs under Wine, or not.
std::vector<Process> machine(bool gameRunning) {
    std::vector<Process> processes{
        {u"/usr/bin/bash"_s, {u"bash"_s}},
        {u"/usr/bin/wine64-preloader"_s, {u"C:\\windows\\explorer.exe"_s}}};
    if (gameRunning)
        processes.push_back({u"/usr/bin/wine64-preloader"_s,
                             {u"C:\\Program Files (x86)\\Quake 4\\Quake4.exe"_s, u"+set"_s}});
    return processes;
}

} // namespace

class tst_ConfigWrites : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runningGameAsksWhereTheLineGoes_data();
    void runningGameAsksWhereTheLineGoes();
    void withoutTheGameNothingIsAsked_data();
    void withoutTheGameNothingIsAsked();
    void saysWhenAutoExecBindsTheSameKey_data();
    void saysWhenAutoExecBindsTheSameKey();
    void autoExecCheckReadsAPlainFileUpToItsBound_data();
    void autoExecCheckReadsAPlainFileUpToItsBound();
    void offersTheCopyTheGameReads_data();
    void offersTheCopyTheGameReads();
    void refusedAppendSaysWhatWindowsRefused_data();
    void refusedAppendSaysWhatWindowsRefused();
    void refusedBackupSaysWhatWindowsRefused_data();
    void refusedBackupSaysWhatWindowsRefused();

private:
    void choose(const QString& name) {
        open();
        click(name);
    }
    void open() { m_fixture->openCopy(kBind); }
    void click(const QString& name) {
        BrowserFixture::clickRow(
            BrowserFixture::control<QListView>(m_fixture->copyWindow(), u"filFile1"_s), name);
    }
    QStringList messages() const { return m_fixture->recorder.messages; }

    std::optional<BrowserFixture> m_fixture;
};

void tst_ConfigWrites::initTestCase() {
    hueloom::app::initialiseProgramRuntime();
}

void tst_ConfigWrites::init() {
    m_fixture.emplace();
    QVERIFY(QDir().mkpath(m_fixture->path(u"work/q4base"_s)));
    QDir::setCurrent(m_fixture->path(u"work/q4base"_s));
    hueloom::running_game::setProcessSource([] { return machine(false); });
}

void tst_ConfigWrites::cleanup() {
    m_fixture.reset();
    hueloom::running_game::setProcessSource({});
    hueloom::config_tools::setWindowsPlaces(std::nullopt);
}

void tst_ConfigWrites::runningGameAsksWhereTheLineGoes_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("autoExecThere");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("autoExec");
    QTest::addColumn<QString>("copied");
    QTest::newRow("yes: autoexec.cfg, created")
        << Answer::Yes << false << kConfig << kLine << u"Name bind Copied to autoexec.cfg"_s;
    QTest::newRow("yes: autoexec.cfg, added to")
        << Answer::Yes << true << kConfig << QByteArray("exec x.cfg\r\n" + kLine)
        << u"Name bind Copied to autoexec.cfg"_s;
    QTest::newRow("no: Quake4Config.cfg as asked")
        << Answer::No << false << kConfig + kLine << QByteArray("<missing>")
        << u"Name bind Copied to Quake4Config.cfg"_s;
    QTest::newRow("cancel: nothing written")
        << Answer::Cancel << false << kConfig << QByteArray("<missing>") << QString();
}

void tst_ConfigWrites::runningGameAsksWhereTheLineGoes() {
    QFETCH(Answer, answer);
    QFETCH(bool, autoExecThere);
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, autoExec);
    QFETCH(QString, copied);
    hueloom::running_game::setProcessSource([] { return machine(true); });
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, kConfig);
    if (autoExecThere)
        m_fixture->write(u"work/q4base/autoexec.cfg"_s, "exec x.cfg\r\n");
    m_fixture->recorder.answer = answer;
    choose(u"Quake4Config.cfg"_s);

    QCOMPARE(m_fixture->recorder.questions.size(), 1);
    QVERIFY(m_fixture->recorder.questions.front().contains(u"Quake 4 is running"_s));
    QCOMPARE(m_fixture->read(u"work/q4base/Quake4Config.cfg"_s), config);
    QCOMPARE(m_fixture->read(u"work/q4base/autoexec.cfg"_s), autoExec);
    QCOMPARE(messages().mid(1), copied.isEmpty() ? QStringList() : QStringList{copied});

    // The file list shows autoexec.cfg once it is there, made by Hueloom or
    // not, and the file chosen stays selected; the question above was the
    // only one, so no click was handled again.
    const auto* files = BrowserFixture::control<QListView>(m_fixture->copyWindow(), u"filFile1"_s);
    QStringList rows;
    for (int row = 0; row < files->model()->rowCount(); ++row)
        rows.append(files->model()->index(row, 0).data().toString());
    const QStringList listed = autoExec == "<missing>"
                                   ? QStringList{u"Quake4Config.cfg"_s}
                                   : QStringList{u"autoexec.cfg"_s, u"Quake4Config.cfg"_s};
    QCOMPARE(rows, listed);
    const QModelIndexList selected = files->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front().data().toString(), u"Quake4Config.cfg"_s);
}

void tst_ConfigWrites::withoutTheGameNothingIsAsked_data() {
    QTest::addColumn<bool>("gameRunning");
    QTest::addColumn<QString>("name");
    QTest::newRow("no game, main config") << false << u"Quake4Config.cfg"_s;
    QTest::newRow("no game, autoexec.cfg") << false << u"autoexec.cfg"_s;
    // The game never rewrites autoexec.cfg, so writing it is safe anyway.
    QTest::newRow("game running, autoexec.cfg") << true << u"autoexec.cfg"_s;
}

void tst_ConfigWrites::withoutTheGameNothingIsAsked() {
    QFETCH(bool, gameRunning);
    QFETCH(QString, name);
    hueloom::running_game::setProcessSource([=] { return machine(gameRunning); });
    m_fixture->write(u"work/q4base/"_s + name, kConfig);
    choose(name);
    QCOMPARE(messages(), QStringList{u"Name bind Copied to "_s + name});
    QCOMPARE(m_fixture->read(u"work/q4base/"_s + name), kConfig + kLine);
}

void tst_ConfigWrites::saysWhenAutoExecBindsTheSameKey_data() {
    QTest::addColumn<QByteArray>("autoExec");
    QTest::addColumn<bool>("said");
    QTest::newRow("same key") << QByteArray("bind n \"say hi\"\r\n") << true;
    QTest::newRow("same key, quoted, after another command")
        << QByteArray("seta a 1; bind \"n\" \"say hi\"\n") << true;
    QTest::newRow("another key") << QByteArray("bind m \"say hi\"\r\n") << false;
    QTest::newRow("the upper-case letter is another key")
        << QByteArray("bind N \"say hi\"\r\n") << false;
    QTest::newRow("in a comment") << QByteArray("// bind n \"say hi\"\r\n") << false;
    QTest::newRow("no autoexec.cfg") << QByteArray() << false;
}

void tst_ConfigWrites::saysWhenAutoExecBindsTheSameKey() {
    QFETCH(QByteArray, autoExec);
    QFETCH(bool, said);
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, kConfig);
    if (!autoExec.isEmpty())
        m_fixture->write(u"work/q4base/autoexec.cfg"_s, autoExec);
    choose(u"Quake4Config.cfg"_s);
    QCOMPARE(m_fixture->read(u"work/q4base/Quake4Config.cfg"_s), kConfig + kLine);
    QStringList expected{u"Name bind Copied to Quake4Config.cfg"_s};
    if (said)
        expected << u"autoexec.cfg in the same folder binds n too. The game reads it after "
                    u"Quake4Config.cfg, so its line for n is the one that counts."_s;
    QCOMPARE(messages(), expected);
}

// The check reads autoexec.cfg on the window's own thread: what is no plain
// file is skipped unopened, and only the file's first MiB is looked at.
void tst_ConfigWrites::autoExecCheckReadsAPlainFileUpToItsBound_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("said");
    QTest::newRow("the bind first in a huge sparse file") << u"sparse"_s << true;
    QTest::newRow("the bind past the first MiB") << u"late"_s << false;
#ifndef Q_OS_WIN
    QTest::newRow("a FIFO nobody writes to") << u"fifo"_s << false;
    QTest::newRow("a link to /dev/zero") << u"zero"_s << false;
#endif
}

void tst_ConfigWrites::autoExecCheckReadsAPlainFileUpToItsBound() {
    QFETCH(QString, kind);
    QFETCH(bool, said);
    const QByteArray bind = "bind n \"say hi\"\r\n";
    const QString autoExec = m_fixture->path(u"work/q4base/autoexec.cfg"_s);
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, kConfig);
    if (kind == u"sparse"_s) {
        m_fixture->write(u"work/q4base/autoexec.cfg"_s, bind);
        QFile file(autoExec);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(8LL << 30));
    } else if (kind == u"late"_s) {
        m_fixture->write(u"work/q4base/autoexec.cfg"_s,
                         QByteArray((1 << 20) - 2, '/') + "\r\n" + bind);
    }
#ifndef Q_OS_WIN
    else if (kind == u"fifo"_s) {
        QCOMPARE(::mkfifo(QFile::encodeName(autoExec).constData(), 0644), 0);
    } else if (kind == u"zero"_s) {
        QVERIFY(QFile::link(u"/dev/zero"_s, autoExec));
    }
#endif
    choose(u"Quake4Config.cfg"_s);
    QCOMPARE(m_fixture->read(u"work/q4base/Quake4Config.cfg"_s), kConfig + kLine);
    QStringList expected{u"Name bind Copied to Quake4Config.cfg"_s};
    if (said)
        expected << u"autoexec.cfg in the same folder binds n too. The game reads it after "
                    u"Quake4Config.cfg, so its line for n is the one that counts."_s;
    QCOMPARE(messages(), expected);
}

// Folders laid out as Windows lays them out: the game under Program Files
// (x86) on z:, the account's VirtualStore under its local AppData on c:,
// holding the copy where Windows keeps it: at the game's path without its
// drive (or, on POSIX systems, its root).
void tst_ConfigWrites::offersTheCopyTheGameReads_data() {
    QTest::addColumn<bool>("copyThere");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("copy");
    QTest::newRow("yes: the copy") << true << Answer::Yes << kConfig << kConfig + kLine;
    QTest::newRow("no: the file chosen") << true << Answer::No << kConfig + kLine << kConfig;
    QTest::newRow("cancel: nothing") << true << Answer::Cancel << kConfig << kConfig;
    QTest::newRow("no copy: nothing asked")
        << false << Answer::Cancel << kConfig + kLine << QByteArray("<missing>");
}

void tst_ConfigWrites::offersTheCopyTheGameReads() {
    QFETCH(bool, copyThere);
    QFETCH(Answer, answer);
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, copy);
    const QString game = u"work/Program Files (x86)/Quake 4/q4base/"_s;
    QString below = QDir::fromNativeSeparators(m_fixture->path(game));
    below = below.mid(below.indexOf(u'/') + 1); // "C:/users/…", "/tmp/…"
    const QString store = u"home/player/AppData/Local/VirtualStore/"_s + below + u'/';
    hueloom::config_tools::setWindowsPlaces(hueloom::config_tools::WindowsPlaces{
        {m_fixture->path(u"work/Program Files"_s), m_fixture->path(u"work/Program Files (x86)"_s)},
        m_fixture->path(u"home/player/AppData/Local"_s),
        true});
    m_fixture->write(game + u"Quake4Config.cfg"_s, kConfig);
    if (copyThere)
        m_fixture->write(store + u"Quake4Config.cfg"_s, kConfig);
    QDir::setCurrent(m_fixture->path(game));
    m_fixture->recorder.answer = answer;
    choose(u"Quake4Config.cfg"_s);

    QCOMPARE(m_fixture->recorder.questions.size(), copyThere ? 1 : 0);
    if (copyThere)
        QVERIFY(m_fixture->recorder.questions.front().contains(
            m_fixture->path(store + u"Quake4Config.cfg"_s)));
    QCOMPARE(m_fixture->read(game + u"Quake4Config.cfg"_s), chosen);
    QCOMPARE(m_fixture->read(store + u"Quake4Config.cfg"_s), copy);
    QCOMPARE(messages().endsWith(u"Name bind Copied to Quake4Config.cfg"_s),
             answer != Answer::Cancel || !copyThere);
}

// Wine lets anyone write anywhere, so Windows' refusal comes through the
// fault hook, as the system's "access denied".
void tst_ConfigWrites::refusedAppendSaysWhatWindowsRefused_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("says");
    QTest::newRow("under Program Files")
        << u"work/Program Files (x86)/Quake 4/q4base/"_s << u"read-only for a standard account"_s;
    QTest::newRow("elsewhere: the system's words only") << u"work/q4base/"_s << QString();
}

void tst_ConfigWrites::refusedAppendSaysWhatWindowsRefused() {
    QFETCH(QString, folder);
    QFETCH(QString, says);
    hueloom::config_tools::setWindowsPlaces(hueloom::config_tools::WindowsPlaces{
        {m_fixture->path(u"work/Program Files (x86)"_s)}, {}, true});
    m_fixture->write(folder + u"Quake4Config.cfg"_s, kConfig);
    QDir::setCurrent(m_fixture->path(folder));
    open();
    const QString config = m_fixture->path(folder + u"Quake4Config.cfg"_s);
    hueloom::files::setFaultHook([config](hueloom::files::FileStep step, const QString& path) {
        return step == hueloom::files::FileStep::Open && path == config ? EACCES : 0;
    });
    click(u"Quake4Config.cfg"_s);
    QCOMPARE(m_fixture->read(folder + u"Quake4Config.cfg"_s), kConfig);
    QCOMPARE(messages().size(), 2);
    const QString message = messages().back();
    QVERIFY2(message.startsWith(u"The bind was not written to"_s), qPrintable(message));
    QVERIFY2(message.contains(systemReason(EACCES)), qPrintable(message));
    if (says.isEmpty())
        QVERIFY2(!message.contains(u"Windows"_s), qPrintable(message));
    else
        QVERIFY2(message.contains(says) && message.contains(u"administrator"_s),
                 qPrintable(message));
    QVERIFY(!message.contains(u"Copied"_s));
}

void tst_ConfigWrites::refusedBackupSaysWhatWindowsRefused_data() {
    QTest::addColumn<bool>("rootLocked");
    QTest::newRow("Windows: the root of C: is locked") << true;
    QTest::newRow("elsewhere: the system's words only") << false;
}

void tst_ConfigWrites::refusedBackupSaysWhatWindowsRefused() {
    QFETCH(bool, rootLocked);
    hueloom::config_tools::WindowsPlaces places;
    places.systemDriveRootLocked = rootLocked;
    hueloom::config_tools::setWindowsPlaces(places);
    m_fixture->write(u"work/q4base/Quake4Config.cfg"_s, kConfig);
    const QString backup = m_fixture->path(u"home/player/Quake4Config.cfg"_s);
    hueloom::files::setFaultHook([backup](hueloom::files::FileStep step, const QString& path) {
        return step == hueloom::files::FileStep::Open && path == backup ? EACCES : 0;
    });
    m_fixture->openBackup();
    BrowserFixture::clickRow(
        BrowserFixture::control<QListView>(m_fixture->backupWindow(), u"filFile"_s),
        u"Quake4Config.cfg"_s);
    QVERIFY(!QFile::exists(backup));
    QCOMPARE(messages().size(), 1);
    const QString message = messages().front();
    QVERIFY2(message.startsWith(u"The backup was not made"_s), qPrintable(message));
    QVERIFY2(message.contains(systemReason(EACCES)), qPrintable(message));
    QCOMPARE(message.contains(u"root of drive C:"_s), rootLocked);
}

QTEST_MAIN(tst_ConfigWrites)
#include "tst_config_writes.moc"
