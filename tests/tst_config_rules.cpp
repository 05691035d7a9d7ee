// The rules behind the browser windows: the configuration file name check,
// the chosen file's path, the drive the windows open on, the drive table,
// and the bytes of the appended record.

#include "config_tools/bind_record.h"
#include "config_tools/config_rules.h"
#include "config_tools/write_rules.h"
#include "files/drives.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace hueloom::config_tools;
using hueloom::files::DriveTable;
using hueloom::files::makeDrive;

Q_DECLARE_METATYPE(ConfigFile)

class tst_ConfigRules : public QObject {
    Q_OBJECT
private slots:
    void nameCheckTakesOnlyTheExactNames_data();
    void nameCheckTakesOnlyTheExactNames();
    void chosenPathHasOneSeparator_data();
    void chosenPathHasOneSeparator();
    void loadStepPicksTheSecondDrive_data();
    void loadStepPicksTheSecondDrive();
    void backupGoesToTheRootOfDriveC();
    void copyWritesOnlyALineOfThePlayers_data();
    void copyWritesOnlyALineOfThePlayers();
    void pathLiesOnTheDriveWithTheLongestRoot_data();
    void pathLiesOnTheDriveWithTheLongestRoot();
    void driveKeepsTheWorkingFolderOnlyWhenItLiesOnIt();
    void recordIsWindows1252ThenCrLf_data();
    void recordIsWindows1252ThenCrLf();
    void bindLineNamesItsKey_data();
    void bindLineNamesItsKey();
    void configBindsTheKeyAsTheGameReadsIt_data();
    void configBindsTheKeyAsTheGameReadsIt();
    void virtualStoreCopyKeepsThePathBelowTheDrive_data();
    void virtualStoreCopyKeepsThePathBelowTheDrive();
};

void tst_ConfigRules::nameCheckTakesOnlyTheExactNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<ConfigFile>("kind");
    QTest::newRow("main") << u"Quake4Config.cfg"_s << ConfigFile::Main;
    QTest::newRow("auto-executed") << u"autoexec.cfg"_s << ConfigFile::AutoExec;
    QTest::newRow("lower case main") << u"quake4config.cfg"_s << ConfigFile::None;
    QTest::newRow("one letter's case") << u"Quake4config.cfg"_s << ConfigFile::None;
    QTest::newRow("upper case extension") << u"autoexec.CFG"_s << ConfigFile::None;
    QTest::newRow("capital A") << u"Autoexec.cfg"_s << ConfigFile::None;
    QTest::newRow("further extension") << u"autoexec.cfg.bak"_s << ConfigFile::None;
    QTest::newRow("further extension on main") << u"Quake4Config.cfg.txt"_s << ConfigFile::None;
    QTest::newRow("leading blank") << u" autoexec.cfg"_s << ConfigFile::None;
    QTest::newRow("trailing blank") << u"autoexec.cfg "_s << ConfigFile::None;
    QTest::newRow("prefix") << u"myautoexec.cfg"_s << ConfigFile::None;
    QTest::newRow("folder part") << u"q4base/autoexec.cfg"_s << ConfigFile::None;
    QTest::newRow("backslash folder part") << u"q4base\\Quake4Config.cfg"_s << ConfigFile::None;
    QTest::newRow("no extension") << u"autoexec"_s << ConfigFile::None;
    QTest::newRow("nothing selected") << QString() << ConfigFile::None;
}

void tst_ConfigRules::nameCheckTakesOnlyTheExactNames() {
    QFETCH(QString, name);
    QFETCH(ConfigFile, kind);
    QCOMPARE(configFileKind(name), kind);
}

void tst_ConfigRules::chosenPathHasOneSeparator_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    const QString sep = QDir::separator();
    QTest::newRow("ordinary folder")
        << u"/games/Quake 4/q4base"_s << u"/games/Quake 4/q4base"_s + sep + u"autoexec.cfg"_s;
    QTest::newRow("root of the file system") << u"/"_s << u"/autoexec.cfg"_s;
    QTest::newRow("root given with its separator")
        << u"/home/player"_s + sep << u"/home/player"_s + sep + u"autoexec.cfg"_s;
}

void tst_ConfigRules::chosenPathHasOneSeparator() {
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(chosenFilePath(folder, u"autoexec.cfg"_s), expected);
}

void tst_ConfigRules::loadStepPicksTheSecondDrive_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::newRow("no drives") << 0 << -1;
    QTest::newRow("a single drive") << 1 << 0;
    QTest::newRow("two drives") << 2 << 1;
    QTest::newRow("a full alphabet") << 26 << 1;
}

void tst_ConfigRules::loadStepPicksTheSecondDrive() {
    QFETCH(int, count);
    QFETCH(int, position);
    QCOMPARE(loadDrivePosition(count).value_or(-1), position);
}

void tst_ConfigRules::backupGoesToTheRootOfDriveC() {
    const QTemporaryDir dir;
    const QString home = QDir(dir.path()).filePath(u"home"_s);
    const DriveTable drives{makeDrive(u"C:"_s, home), makeDrive(u"z:"_s, dir.path())};
    const QString expected = QDir::toNativeSeparators(home) + QDir::separator();
    QCOMPARE(backupDestination(drives, ConfigFile::Main), expected + u"Quake4Config.cfg"_s);
    QCOMPARE(backupDestination(drives, ConfigFile::AutoExec), expected + u"autoexec.cfg"_s);
    QVERIFY(!backupDestination(drives, ConfigFile::None));
    QVERIFY(!backupDestination({makeDrive(u"d:"_s, home)}, ConfigFile::Main));
}

void tst_ConfigRules::copyWritesOnlyALineOfThePlayers_data() {
    QTest::addColumn<bool>("mainWindowOpen");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("sameOpening");
    QTest::addColumn<bool>("writes");
    QTest::newRow("the line built before the copy") << true << u"bind n x"_s << true << true;
    QTest::newRow("emptied after the copy opened") << true << QString() << true << true;
    QTest::newRow("main window closed") << false << QString() << false << false;
    QTest::newRow("reopened, nothing built yet") << true << QString() << false << false;
    QTest::newRow("reopened, a line built in it") << true << u"bind n y"_s << false << true;
}

void tst_ConfigRules::copyWritesOnlyALineOfThePlayers() {
    QFETCH(bool, mainWindowOpen);
    QFETCH(QString, preview);
    QFETCH(bool, sameOpening);
    QFETCH(bool, writes);
    const std::optional<QString> line =
        lineToCopy({mainWindowOpen ? std::optional(preview) : std::nullopt, sameOpening});
    QCOMPARE(line.has_value(), writes);
    if (writes)
        QCOMPARE(*line, preview);
}

void tst_ConfigRules::pathLiesOnTheDriveWithTheLongestRoot_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("drive");
    QTest::newRow("inside the nested root") << u"home/player/games"_s << 0;
    QTest::newRow("the nested root itself") << u"home/player"_s << 0;
    QTest::newRow("outside it") << u"home/other"_s << 1;
    QTest::newRow("a name that only starts like it") << u"home/playerTwo"_s << 1;
    QTest::newRow("the outer root") << QString() << 1;
}

void tst_ConfigRules::pathLiesOnTheDriveWithTheLongestRoot() {
    QFETCH(QString, path);
    QFETCH(int, drive);
    const QTemporaryDir dir;
    const QDir root(dir.path());
    const DriveTable drives{makeDrive(u"c:"_s, root.filePath(u"home/player"_s)),
                            makeDrive(u"z:"_s, dir.path())};
    QCOMPARE(hueloom::files::driveOfPath(drives, root.filePath(path)).value_or(-1), drive);
    QVERIFY(!hueloom::files::driveOfPath({drives.front()}, root.filePath(u"home"_s)));
}

void tst_ConfigRules::driveKeepsTheWorkingFolderOnlyWhenItLiesOnIt() {
    const QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(u"home/player/games"_s));
    const DriveTable drives{makeDrive(u"c:"_s, root.filePath(u"home/player"_s)),
                            makeDrive(u"z:"_s, dir.path())};
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.filePath(u"home/player/games"_s)));
    const QString onC = hueloom::files::currentFolderOf(drives, 0);
    const QString onZ = hueloom::files::currentFolderOf(drives, 1);
    QDir::setCurrent(saved);
    QCOMPARE(onC, QDir::toNativeSeparators(root.filePath(u"home/player/games"_s)));
    QCOMPARE(onZ, QDir::toNativeSeparators(dir.path()));

#ifdef Q_OS_UNIX
    // A working folder the program cannot open again by its name (not valid
    // UTF-8 here) leaves its drive at the root instead of out of reach.
    const QByteArray undecodable = QFile::encodeName(root.filePath(u"home/player"_s)) + "/g\xE9";
    QCOMPARE(::mkdir(undecodable.constData(), 0755), 0);
    QCOMPARE(::chdir(undecodable.constData()), 0);
    const QString unusable = hueloom::files::currentFolderOf(drives, 0);
    QDir::setCurrent(saved);
    QCOMPARE(unusable, QDir::toNativeSeparators(root.filePath(u"home/player"_s)));
#endif
}

void tst_ConfigRules::recordIsWindows1252ThenCrLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bind line") << uR"(bind n "seta ui_name '^1Vex'")"_s
                               << QByteArray(R"(bind n "seta ui_name '^1Vex'")"
                                             "\r\n");
    QTest::newRow("empty text") << QString() << QByteArray("\r\n");
    QTest::newRow("blanks kept") << u"  bind  x "_s << QByteArray("  bind  x \r\n");
    QTest::newRow("accented letters")
        << u"Vé Zoë ß ÿ"_s << QByteArray("V\xE9 Zo\xEB \xDF \xFF\r\n");
    QTest::newRow("the 0x80 block")
        << u"€ „ Œ ž Ÿ ™ “ ”"_s << QByteArray("\x80 \x84 \x8C \x9E \x9F \x99 \x93 \x94\r\n");
    QTest::newRow("outside the code page") << u"Жa中"_s << QByteArray("?a?\r\n");
    QTest::newRow("a character beyond 16 bits is one ?")
        << u"a\U0001F600b"_s << QByteArray("a?b\r\n");
    QTest::newRow("no byte-order mark for a leading BOM character")
        << u"\uFEFFx"_s << QByteArray("?x\r\n");
}

void tst_ConfigRules::recordIsWindows1252ThenCrLf() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(bindRecord(text), bytes);
}

void tst_ConfigRules::bindLineNamesItsKey_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << uR"(bind n "seta ui_name 'Vex'")"_s << u"n"_s;
    QTest::newRow("quoted key, upper-case command") << uR"(BIND "F5" "say hi")"_s << u"F5"_s;
    QTest::newRow("after another command") << u"seta a 1; bind x y"_s << u"x"_s;
    QTest::newRow("not a bind") << u"seta ui_name Vex"_s << QString();
    QTest::newRow("commented out") << u"// bind n y"_s << QString();
}

void tst_ConfigRules::bindLineNamesItsKey() {
    QFETCH(QString, line);
    QFETCH(QString, key);
    QCOMPARE(boundKey(line).value_or(QString()), key);
    if (!key.isEmpty()) {
        QVERIFY(bindsKey((u"unbindall\r\n"_s + line + u"\r\n"_s).toLatin1(), key));
        // Named keys ignore case; a one-character key is itself, with its case.
        QCOMPARE(bindsKey(line.toLatin1(), key.toLower()), key.size() > 1 || key == key.toLower());
    }
}

void tst_ConfigRules::configBindsTheKeyAsTheGameReadsIt_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("binds");
    QTest::newRow("by number") << QByteArray("bind 0x6e \"say hi\"") << u"n"_s << true;
    QTest::newRow("by number, upper-case hex digits count 0")
        << QByteArray("bind 0x4E x") << u"n"_s << false;
    QTest::newRow("one character keeps its case") << QByteArray("bind N x") << u"n"_s << false;
    QTest::newRow("the command in any case") << QByteArray("BiNd n x") << u"n"_s << true;
    QTest::newRow("a named key in any case")
        << QByteArray("bind kp_home x") << u"KP_HOME"_s << true;
    QTest::newRow("the key alone shows the binding") << QByteArray("bind n") << u"n"_s << false;
    QTest::newRow("after a ';'") << QByteArray("seta a \"1\"; bind n x") << u"n"_s << true;
    QTest::newRow("a ';' inside double quotes is part of the key")
        << QByteArray("bind \"n;x\" y") << u"n"_s << false;
    QTest::newRow("single quotes do not protect a ';'")
        << QByteArray("bind n 'a;b'") << u"n"_s << false;
    QTest::newRow("a block comment") << QByteArray("/* bind n x */") << u"n"_s << false;
    QTest::newRow("a line comment after a command")
        << QByteArray("seta a 1 // bind n x\nbind m x") << u"n"_s << false;
    QTest::newRow("an unknown key binds nothing")
        << QByteArray("bind shift1 x") << u"shift1"_s << false;
    QTest::newRow("a modifier of one side, by its name in any case")
        << QByteArray("bind leftCtrl x") << u"LEFTCTRL"_s << true;
    QTest::newRow("the other side's modifier is another key")
        << QByteArray("bind RIGHTCTRL x") << u"LEFTCTRL"_s << false;
    QTest::newRow("no byte names a modifier")
        << QByteArray("bind 0xfd x") << u"RIGHTALT"_s << false;
    QTest::newRow("a backslash binds the / key") << QByteArray("bind \\ x") << u"/"_s << true;
}

// The warning about autoexec.cfg reads the file as the game's console does.
void tst_ConfigRules::configBindsTheKeyAsTheGameReadsIt() {
    QFETCH(QByteArray, config);
    QFETCH(QString, key);
    QFETCH(bool, binds);
    QCOMPARE(bindsKey(config, key), binds);
}

void tst_ConfigRules::virtualStoreCopyKeepsThePathBelowTheDrive_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("copy");
    QTest::newRow("32-bit Program Files")
        << uR"(C:\Program Files (x86)\Quake 4\q4base\Quake4Config.cfg)"_s
        << u"C:/Users/p/AppData/Local/VirtualStore/Program Files (x86)/Quake 4/q4base/"
           u"Quake4Config.cfg"_s;
    QTest::newRow("Program Files, spelt in another case")
        << uR"(c:\program files\Quake 4\q4base\autoexec.cfg)"_s
        << u"C:/Users/p/AppData/Local/VirtualStore/program files/Quake 4/q4base/autoexec.cfg"_s;
    QTest::newRow("a folder that only begins like Program Files")
        << uR"(C:\Program Files Games\Quake 4\q4base\Quake4Config.cfg)"_s << QString();
    QTest::newRow("the account's own folders")
        << uR"(C:\Games\Quake 4\Quake4Config.cfg)"_s << QString();
}

void tst_ConfigRules::virtualStoreCopyKeepsThePathBelowTheDrive() {
    QFETCH(QString, path);
    QFETCH(QString, copy);
    const WindowsPlaces places{{uR"(C:\Program Files)"_s, uR"(C:\Program Files (x86))"_s},
                               uR"(C:\Users\p\AppData\Local)"_s,
                               true};
    const std::optional<QString> found = virtualStoreCopyOf(path, places);
    QCOMPARE(found ? QDir::fromNativeSeparators(*found) : QString(), copy);
}

QTEST_GUILESS_MAIN(tst_ConfigRules)
#include "tst_config_rules.moc"
