// Knowing the game among the machine's processes: by the file it runs,
// natively or under Wine or Proton, and in the machine's real list.

#include "running_game/process_source_p.h"
#include "running_game/running_game.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using hueloom::running_game::isGameProcess;
using hueloom::running_game::Process;

class tst_RunningGame : public QObject {
    Q_OBJECT
private slots:
    void knowsTheGameByItsExecutable_data();
    void knowsTheGameByItsExecutable();
    void findsARealProcessNamedLikeTheGame();
    void sourceStandsInForTheMachine();
};

void tst_RunningGame::knowsTheGameByItsExecutable_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("game");
    QTest::newRow("Linux build") << u"/opt/quake4/quake4.x86"_s << QStringList{} << true;
    QTest::newRow("Linux SMP build")
        << QString() << QStringList{u"./quake4-smp.x86"_s, u"+set"_s, u"r_fullscreen"_s} << true;
    QTest::newRow("Windows build, by Toolhelp") << u"Quake4.exe"_s << QStringList{} << true;
    QTest::newRow("under Wine: the Windows path is the first argument")
        << u"/usr/lib/wine/wine64-preloader"_s
        << QStringList{u"C:\\Program Files (x86)\\Quake 4\\Quake4.exe"_s} << true;
    QTest::newRow("under Proton: the loader names the game")
        << u"/home/p/.steam/steamapps/common/Proton 8.0/dist/bin/wine64"_s
        << QStringList{u"wine64"_s, u"Z:\\home\\p\\Quake 4\\QUAKE4.EXE"_s} << true;
    QTest::newRow("an editor with the game's name in a later argument")
        << u"/usr/bin/vim"_s << QStringList{u"vim"_s, u"-R"_s, u"quake4.x86"_s} << false;
    QTest::newRow("an editor given the game's file")
        << u"/usr/bin/vim"_s << QStringList{u"vim"_s, u"quake4.x86"_s} << false;
    QTest::newRow("another user's editor given the game's file: no executable")
        << QString() << QStringList{u"vim"_s, u"quake4.x86"_s} << false;
    QTest::newRow("Wine running another program given the game's file")
        << u"/usr/lib/wine/wine64-preloader"_s
        << QStringList{u"C:\\windows\\notepad.exe"_s, u"Quake4.exe"_s} << false;
    QTest::newRow("a loader run by hand for another program")
        << u"/usr/bin/wine"_s << QStringList{u"wine"_s, u"notepad"_s, u"quake4.exe"_s} << false;
    QTest::newRow("another user's game under Wine: no executable")
        << QString() << QStringList{u"C:\\Games\\Quake 4\\quake4.exe"_s} << true;
    QTest::newRow("another user's loader run by hand: no executable")
        << QString() << QStringList{u"/usr/bin/wine64"_s, u"Quake4.exe"_s, u"+set"_s} << true;
    QTest::newRow("a name that only begins like the game's")
        << u"/usr/bin/quake4.x86.sh"_s << QStringList{} << false;
    QTest::newRow("the dedicated server's folder, another program")
        << u"/opt/quake4.x86/bin/server"_s << QStringList{} << false;
}

void tst_RunningGame::knowsTheGameByItsExecutable() {
    QFETCH(QString, executable);
    QFETCH(QStringList, arguments);
    QFETCH(bool, game);
    QCOMPARE(isGameProcess(Process{executable, arguments}), game);
}

// A copy of sleep named like the game stands in for it in /proc.
void tst_RunningGame::findsARealProcessNamedLikeTheGame() {
#ifdef Q_OS_LINUX
    const auto gameIn = [](const std::vector<Process>& processes, const QString& file) {
        return std::any_of(processes.begin(), processes.end(), [&](const Process& process) {
            return process.executable == file && isGameProcess(process);
        });
    };
    QTemporaryDir dir;
    const QString standIn = dir.filePath(u"quake4.x86"_s);
    QVERIFY(QFile::copy(u"/bin/sleep"_s, standIn));
    QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::ExeOwner));
    QProcess game;
    game.start(standIn, {u"600"_s});
    // Started means the file now runs: /proc shows it from here on.
    QVERIFY(game.waitForStarted());
    QVERIFY(gameIn(hueloom::running_game::systemProcesses(), standIn));
    game.kill();
    QVERIFY(game.waitForFinished());
    QVERIFY(!gameIn(hueloom::running_game::systemProcesses(), standIn));
#else
    QSKIP("The stand-in is a copy of /bin/sleep, a Linux program.");
#endif
}

void tst_RunningGame::sourceStandsInForTheMachine() {
    bool running = true;
    hueloom::running_game::setProcessSource([&] {
        return std::vector<Process>{{running ? u"Quake4.exe"_s : u"explorer.exe"_s, {}}};
    });
    QVERIFY(hueloom::running_game::gameIsRunning());
    running = false;
    QVERIFY(!hueloom::running_game::gameIsRunning());
    hueloom::running_game::setProcessSource({});
}

QTEST_GUILESS_MAIN(tst_RunningGame)
#include "tst_running_game.moc"
