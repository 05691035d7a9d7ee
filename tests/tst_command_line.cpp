// The command line of the real program, run as a player runs it from a
// shell: what it prints, the files it writes, and its exit status.

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Run as a shell would: setUp shapes the child (its standard output, its
// limits, its environment) just before the program starts.
Run run(const QStringList& arguments, const std::function<void(QProcess&)>& setUp = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display and no session, as on a server: drawing must manage
    // without them, and say nothing of them.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    process.setProcessEnvironment(environment);
    if (setUp)
        setUp(process);
    process.start(QStringLiteral(HUELOOM_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        qFatal("hueloom %s did not finish", qPrintable(arguments.join(u' ')));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The bytes of a PNG file's signature.
bool isPng(const QByteArray& bytes) {
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Standard error carries the program's own lines only, none of Qt's.
bool onlyOurLines(const QString& err) {
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    return std::all_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(u"hueloom: "_s) || line == u"Try 'hueloom --help'."_s;
    });
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void printsWhatItIsAskedFor_data();
    void printsWhatItIsAskedFor();
    void bindSaysWhatTheGameDoesWithTheKey_data();
    void bindSaysWhatTheGameDoesWithTheKey();
    void checkExitsOneForANameTheBindCannotCarry_data();
    void checkExitsOneForANameTheBindCannotCarry();
    void rendersThePreviewPictureWithoutADisplay();
    void rendersANameThatStartsWithADash_data();
    void rendersANameThatStartsWithADash();
    void badCommandLinesExitTwo_data();
    void badCommandLinesExitTwo();
    void unknownOptionsHintAtNames_data();
    void unknownOptionsHintAtNames();
    void outputFollowsTheFileItNames_data();
    void outputFollowsTheFileItNames();
    void rendersToStandardOutput();
    void failedWritesToStandardOutputExitTwo_data();
    void failedWritesToStandardOutputExitTwo();
    void windowsWithoutADisplayExitTwoWithOneLine_data();
    void windowsWithoutADisplayExitTwoWithOneLine();
    void acceptsQtsOwnOptions_data();
    void acceptsQtsOwnOptions();
    void refusesAPictureOverTheBoundBeforeDrawing_data();
    void refusesAPictureOverTheBoundBeforeDrawing();
    void refusesArgumentsThatAreNotUtf8_data();
    void refusesArgumentsThatAreNotUtf8();
};

void tst_CommandLine::printsWhatItIsAskedFor_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::newRow("bind line as Preview New Bind builds it")
        << QStringList{u"--bind"_s, u"n"_s, u"^1Vex^7tor"_s}
        << u"bind n \"seta ui_name '^1Vex^7tor'\"\n"_s;
    QTest::newRow("bind line keeps every character")
        << QStringList{u"--bind"_s, u" F5 "_s, u"it's"_s}
        << u"bind  F5  \"seta ui_name 'it's'\"\n"_s;
    QTest::newRow("gradient") << QStringList{u"--gradient"_s, u"900"_s, u"009"_s, u"Vextor"_s}
                              << u"^1V^c723e^c635x^c436t^c228o^4r\n"_s;
    QTest::newRow("gradient with a middle colour")
        << QStringList{u"--gradient"_s, u"900"_s, u"009"_s, u"--via"_s, u"090"_s, u"Vex"_s}
        << u"^1V^2e^4x\n"_s;
    QTest::newRow("UTF-8 name") << QStringList{u"--bind"_s, u"n"_s, u"Zoë"_s}
                                << u"bind n \"seta ui_name 'Zoë'\"\n"_s;
    // After --, every argument is a name: Qt's options, ours, a clan tag.
    QTest::newRow("name after -- named like Qt's -name")
        << QStringList{u"--bind"_s, u"n"_s, u"--"_s, u"-name"_s}
        << u"bind n \"seta ui_name '-name'\"\n"_s;
    QTest::newRow("clan-style name after --")
        << QStringList{u"--bind"_s, u"n"_s, u"--"_s, u"-=Vex=-"_s}
        << u"bind n \"seta ui_name '-=Vex=-'\"\n"_s;
    QTest::newRow("name after -- named like --render")
        << QStringList{u"--bind"_s, u"n"_s, u"--"_s, u"--render"_s}
        << u"bind n \"seta ui_name '--render'\"\n"_s;
    QTest::newRow("gradient text after --")
        << QStringList{u"--gradient"_s, u"900"_s, u"009"_s, u"--"_s, u"-x"_s} << u"^1-^4x\n"_s;
}

// --bind prints the line whatever the key, as the window builds it, and
// says on standard error what the game does when it reads it.
void tst_CommandLine::bindSaysWhatTheGameDoesWithTheKey_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("an empty key")
        << QStringList{u"--bind"_s, QString(), u"x"_s} << u"bind  \"seta ui_name 'x'\"\n"_s
        << u"hueloom: The game has no key called \u201Cseta ui_name 'x'\u201D, so the line binds "
           "nothing.\n"_s;
    QTest::newRow("a blank key")
        << QStringList{u"--bind"_s, u"  "_s, u"Vex"_s} << u"bind    \"seta ui_name 'Vex'\"\n"_s
        << u"hueloom: The game has no key called \u201Cseta ui_name 'Vex'\u201D, so the line "
           "binds nothing.\n"_s;
    QTest::newRow("a double quote binds SPACE")
        << QStringList{u"--bind"_s, u"\""_s, u"Vex"_s} << u"bind \" \"seta ui_name 'Vex'\"\n"_s
        << u"hueloom: The game binds the key it calls \u201CSPACE\u201D, not \u201C\"\u201D.\n"_s;
    QTest::newRow("a ';' splits the line")
        << QStringList{u"--bind"_s, u";"_s, u"Vex"_s} << u"bind ; \"seta ui_name 'Vex'\"\n"_s
        << u"hueloom: Reading the config also runs \u201Cbind\u201D.\n"
           "hueloom: Reading the config also runs \u201Cseta ui_name 'Vex'\u201D.\n"
           "hueloom: The line runs no bind command with a key, so no key is bound.\n"_s;
    QTest::newRow("a backslash most likely binds /")
        << QStringList{u"--bind"_s, u"\\"_s, u"Vex"_s} << u"bind \\ \"seta ui_name 'Vex'\"\n"_s
        << u"hueloom: The game most likely binds the key it calls \u201C/\u201D, not "
           "\u201C\\\u201D: its console reads \u201C\\\u201D as \u201C/\u201D.\n"_s;
}

void tst_CommandLine::bindSaysWhatTheGameDoesWithTheKey() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run result = run(arguments);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, err);
    QCOMPARE(result.status, 0);
}

void tst_CommandLine::printsWhatItIsAskedFor() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Run result = run(arguments);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
}

void tst_CommandLine::checkExitsOneForANameTheBindCannotCarry_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("safe name") << QStringList{u"--check"_s, u"^1Vex"_s} << 0
                               << u"visible characters: 3\nbytes in the bind: 5 of 1008\n"_s;
    QTest::newRow("semicolon") << QStringList{u"--check"_s, u"Vex;tor"_s} << 1 << u"“;”"_s;
    QTest::newRow("double quote") << QStringList{u"--check"_s, u"a\"b"_s} << 1 << u"\""_s;
    QTest::newRow("apostrophe: a finding, but the line holds")
        << QStringList{u"--check"_s, u"it's"_s} << 0 << u"it s"_s;
    QTest::newRow("a key the game does not know")
        << QStringList{u"--check"_s, u"Vex"_s, u"--key"_s, u"nokey"_s} << 0 << u"nokey"_s;
    QTest::newRow("name part of 1008 bytes: the line holds")
        << QStringList{u"--check"_s, QString(1008, u'a')} << 0 << u"1008 of 1008"_s;
    QTest::newRow("name part of 1009 bytes overflows the game's buffer")
        << QStringList{u"--check"_s, QString(1009, u'a')} << 1 << u"1009 of 1008"_s;
    QTest::newRow("help with Qt's options") << QStringList{u"--help-all"_s} << 0 << u"-platform"_s;
    // Each finding is said once, as the preview says it.
    QTest::newRow("byte 255 twice: said once, for the first")
        << QStringList{u"--check"_s, u"V\u00FFex\u00FFtor"_s} << 0
        << u"byte 255 (\u201C\u00FF\u201D) ends the name, so they see \u201CV\u201D, and it "
           "shifts the player's later settings; in chat the rest of the name takes the message's "
           "place and the message typed is lost (\u201Cgg\u201D becomes \u201CV: ex\u201D).\n"_s;
    QTest::newRow("a line feed is no visible character")
        << QStringList{u"--check"_s, u"a\nb"_s} << 1
        << u"visible characters: 2\nbytes in the bind: 3 of 1008\nA line break is no character "
           "the game shows: it ends the line in the config file"_s;
    QTest::newRow("a ';' key is a finding")
        << QStringList{u"--check"_s, u"Vex"_s, u"--key"_s, u";"_s} << 1
        << u"The line runs no bind command with a key"_s;
    QTest::newRow("an empty key is a finding")
        << QStringList{u"--check"_s, u"Vex"_s, u"--key"_s, QString()} << 1
        << u"The game has no key called \u201Cseta ui_name 'Vex'\u201D"_s;
    QTest::newRow("a key with a blank binds its first word")
        << QStringList{u"--check"_s, u"Vex"_s, u"--key"_s, u"a b"_s} << 0
        << u"Pressing the key also runs \u201Cb seta ui_name Vex\u201D."_s;
    QTest::newRow("two semicolons: said once")
        << QStringList{u"--check"_s, u"a;b;c"_s} << 1 << u"This applies at 2 places in the name."_s;
    QTest::newRow("team kill feed without icons")
        << QStringList{u"--check"_s, u"^Iw06Vex^Iw00"_s} << 0
        << u"Team kill feed: team games remove the name's codes"_s;
    // The icons the game's own files define, the menus' too, are drawn;
    // a key nothing defines draws nothing.
    QTest::newRow("icons of the kill feed and the menus")
        << QStringList{u"--check"_s, u"A^iarr^ifve^iqad^iw10"_s} << 0
        << u"bytes in the bind: 21 of 1008\nTeam kill feed:"_s;
    QTest::newRow("a key nothing defines draws nothing")
        << QStringList{u"--check"_s, u"A^ixxx"_s} << 0
        << u"\u201C^ixxx\u201D, so the game draws nothing for it and leaves no room"_s;
    QTest::newRow("help names the 1008 bytes") << QStringList{u"--help"_s} << 0 << u"1008 bytes"_s;
    // An option's value is taken whatever it starts with.
    QTest::newRow("name named like Qt's -name")
        << QStringList{u"--check"_s, u"-name"_s} << 0 << u"visible characters: 5\n"_s;
    QTest::newRow("name named like Qt's -platform")
        << QStringList{u"--check"_s, u"-platform"_s} << 0 << u"visible characters: 9\n"_s;
    QTest::newRow("clan-style name")
        << QStringList{u"--check"_s, u"-=Vex=-"_s} << 0 << u"visible characters: 7\n"_s;
    QTest::newRow("name named like --render, which draws nothing")
        << QStringList{u"--check"_s, u"--render"_s} << 0 << u"visible characters: 8\n"_s;
    QTest::newRow("key that starts with a dash")
        << QStringList{u"--check"_s, u"Vex"_s, u"--key"_s, u"-"_s} << 0 << u"bytes in the bind"_s;
}

void tst_CommandLine::checkExitsOneForANameTheBindCannotCarry() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    const Run result = run(arguments);
    QCOMPARE(result.status, status);
    QVERIFY2(result.out.contains(says), qPrintable(result.out));
}

void tst_CommandLine::rendersThePreviewPictureWithoutADisplay() {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"name.png"_s);
    const Run result = run({u"--render"_s, u"^1Vex"_s, u"--output"_s, file, u"--scale"_s, u"2"_s});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QString());
    const QImage image(file);
    QVERIFY(!image.isNull());
    bool red = false;
    for (int y = 0; y < image.height() / 2 && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x)
            red = image.pixel(x, y) == qRgb(255, 0, 0);
    }
    QVERIFY(red);
}

// The picture's name is --render's value whatever it starts with; the GUI
// application, which draws it, is never given it as one of Qt's options.
void tst_CommandLine::rendersANameThatStartsWithADash_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Qt's -platform, which would take --output as its value") << u"-platform"_s;
    QTest::newRow("Qt's -name") << u"-name"_s;
    QTest::newRow("clan tag") << u"-=Vex=-"_s;
}

void tst_CommandLine::rendersANameThatStartsWithADash() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"name.png"_s);
    const Run result = run({u"--render"_s, name, u"--output"_s, file});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    QVERIFY(!QImage(file).isNull());
}

void tst_CommandLine::badCommandLinesExitTwo_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << u"bogus"_s;
    QTest::newRow("two jobs") << QStringList{u"--check"_s, u"a"_s, u"--bind"_s, u"n"_s, u"a"_s}
                              << u"one of"_s;
    QTest::newRow("bind without a name") << QStringList{u"--bind"_s, u"n"_s} << u"NAME"_s;
    QTest::newRow("render without output") << QStringList{u"--render"_s, u"a"_s} << u"--output"_s;
    QTest::newRow("scale out of range")
        << QStringList{u"--render"_s, u"a"_s, u"--output"_s, u"/tmp/x.png"_s, u"--scale"_s, u"9"_s}
        << u"--scale"_s;
    QTest::newRow("colour not three digits")
        << QStringList{u"--gradient"_s, u"9a0"_s, u"009"_s, u"x"_s} << u"three digits"_s;
    QTest::newRow("unwritable output")
        << QStringList{u"--render"_s, u"a"_s, u"--output"_s, u"/nonexistent/folder/x.png"_s}
        << u"cannot write"_s;
    QTest::newRow("stray argument to the windows") << QStringList{u"stray"_s} << u"stray"_s;

    // A name where an option stands, and the way to give it.
    QTest::newRow("clan-style name where an option stands")
        << QStringList{u"--bind"_s, u"n"_s, u"-=Vex=-"_s}
        << u"Unknown option \"-=Vex=-\". If it is a name, put -- before it"_s;
    QTest::newRow("name with codes where an option stands")
        << QStringList{u"--gradient"_s, u"900"_s, u"009"_s, u"--^1Vex"_s}
        << u"Unknown option \"--^1Vex\". If it is a name"_s;
    QTest::newRow("our option after -- is a name, one too many")
        << QStringList{u"--check"_s, u"Vex"_s, u"--"_s, u"--key"_s, u"F5"_s}
        << u"--check takes NAME only"_s;

    // Every option given must be one the job uses.
    QTest::newRow("--output beside --bind")
        << QStringList{u"--bind"_s, u"n"_s, u"Vex"_s, u"--output"_s, u"x.png"_s}
        << u"--output does not go with --bind"_s;
    QTest::newRow("--key beside --gradient")
        << QStringList{u"--gradient"_s, u"900"_s, u"009"_s, u"Vex"_s, u"--key"_s, u"F5"_s}
        << u"--key does not go with --gradient"_s;
    QTest::newRow("--preview beside --render")
        << QStringList{u"--render"_s, u"Vex"_s, u"--output"_s, u"/tmp/x.png"_s, u"--preview"_s}
        << u"--preview does not go with --render"_s;
    QTest::newRow("--game beside --check")
        << QStringList{u"--check"_s, u"Vex"_s, u"--game"_s, u"/g"_s}
        << u"--game does not go with --check"_s;
    QTest::newRow("--via beside --bind")
        << QStringList{u"--bind"_s, u"n"_s, u"Vex"_s, u"--via=090"_s}
        << u"--via does not go with --bind"_s;
    QTest::newRow("--scale beside --check")
        << QStringList{u"--check"_s, u"Vex"_s, u"--scale"_s, u"2"_s}
        << u"--scale does not go with --check"_s;

    // Each option once: the last one given never wins in silence.
    QTest::newRow("--key twice") << QStringList{u"--check"_s, u"Vex"_s, u"--key=n"_s, u"--key"_s,
                                                u"F5"_s}
                                 << u"--key is given more than once"_s;
    QTest::newRow("--check twice") << QStringList{u"--check"_s, u"Vex"_s, u"--check"_s, u"Vex"_s}
                                   << u"--check is given more than once"_s;
    QTest::newRow("--output twice, the second written as -output=")
        << QStringList{u"--render"_s, u"Vex"_s, u"--output"_s, u"/tmp/x.png"_s,
                       u"-output=/tmp/y.png"_s}
        << u"--output is given more than once"_s;
    QTest::newRow("--game twice, for the windows")
        << QStringList{u"--game"_s, u"/a"_s, u"--game=/b"_s} << u"--game is given more than once"_s;
    QTest::newRow("--preview twice")
        << QStringList{u"--preview"_s, u"--preview"_s} << u"--preview is given more than once"_s;
}

void tst_CommandLine::badCommandLinesExitTwo() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QVERIFY2(onlyOurLines(result.err), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
}

// A hint to put -- before it for what looks like a name, and none for what
// looks like a mistyped option.
void tst_CommandLine::unknownOptionsHintAtNames_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("hint");
    QTest::newRow("mistyped option") << u"--bogus"_s << false;
    QTest::newRow("mistyped option with a value") << u"--colour=900"_s << false;
    QTest::newRow("one dash") << u"-Vex"_s << true;
    QTest::newRow("clan tag") << u"-=Vex=-"_s << true;
    QTest::newRow("caret code") << u"--^1Vex"_s << true;
    QTest::newRow("dashes and a space") << u"-- Vex --"_s << true;
}

void tst_CommandLine::unknownOptionsHintAtNames() {
    QFETCH(QString, argument);
    QFETCH(bool, hint);
    const Run result = run({u"--bind"_s, u"n"_s, argument});
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(u"Unknown option \"%1\"."_s.arg(argument)),
             qPrintable(result.err));
    QCOMPARE(result.err.contains(u"put -- before it"_s), hint);
}

// One rule for every file --output names, shared with the copy of a config:
// a file is replaced, a link keeps pointing where it did, and anything that
// is not a plain file is left alone.
void tst_CommandLine::outputFollowsTheFileItNames_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("regular file is replaced") << u"file"_s << true;
    QTest::newRow("missing file is created") << u"missing"_s << true;
    QTest::newRow("link writes its target and stays a link") << u"link"_s << true;
    QTest::newRow("named pipe is refused") << u"fifo"_s << false;
    QTest::newRow("folder is refused") << u"folder"_s << false;
}

void tst_CommandLine::outputFollowsTheFileItNames() {
    QFETCH(QString, kind);
    QFETCH(bool, written);
#ifndef Q_OS_UNIX
    if (kind == u"link" || kind == u"fifo")
        QSKIP("named pipes and symbolic links are made the POSIX way");
#endif
    QTemporaryDir dir;
    const QString output = dir.filePath(u"out.png"_s);
    const QString target = dir.filePath(u"target.png"_s);
    if (kind == u"file") {
        QVERIFY(writeFile(output, "old"));
    } else if (kind == u"link") {
        QVERIFY(writeFile(target, "old"));
        QVERIFY(QFile::link(target, output));
    } else if (kind == u"fifo") {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
#endif
    } else if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(u"out.png"_s));
    }

    const Run result = run({u"--render"_s, u"^1Vex"_s, u"--output"_s, output});
    const QFileInfo after(output);
    if (written) {
        QCOMPARE(result.status, 0);
        QVERIFY2(!result.err.contains(u"hueloom:"_s), qPrintable(result.err));
        QVERIFY(isPng(contents(kind == u"link" ? target : output)));
        QCOMPARE(after.isSymLink(), kind == u"link");
    } else {
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(u"cannot write"_s), qPrintable(result.err));
#ifdef Q_OS_UNIX
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(output).constData(), &status), 0);
        QCOMPARE(S_ISFIFO(status.st_mode), kind == u"fifo");
        QCOMPARE(S_ISDIR(status.st_mode), kind == u"folder");
#else
        QVERIFY(after.isDir());
#endif
    }
    // Nothing left beside it: no temporary file survives.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             kind == u"link" ? QStringList({u"out.png"_s, u"target.png"_s})
                             : QStringList({u"out.png"_s}));
}

void tst_CommandLine::rendersToStandardOutput() {
    // Read as bytes: the helper's text would not carry a picture.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(HUELOOM_PROGRAM),
                  {u"--render"_s, u"^1Vex"_s, u"--output"_s, u"-"_s});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray png = process.readAllStandardOutput();
    QVERIFY(isPng(png));
    QVERIFY(!QImage::fromData(png, "png").isNull());
}

// Output that never arrives is a failure: a reader that has closed its end
// of the pipe, and a disk that is full (a file-size limit stands in for it).
void tst_CommandLine::failedWritesToStandardOutputExitTwo_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("closedPipe");
    const QList<std::pair<const char*, QStringList>> jobs{
        {"bind", {u"--bind"_s, u"n"_s, u"Vex"_s}},
        {"check", {u"--check"_s, u"Vex"_s}},
        {"gradient", {u"--gradient"_s, u"900"_s, u"009"_s, u"Vextor"_s}},
        {"help", {u"--help"_s}},
        {"version", {u"--version"_s}},
        {"render", {u"--render"_s, u"Vex"_s, u"--output"_s, u"-"_s}},
    };
    for (const auto& [name, arguments] : jobs) {
        QTest::addRow("%s into a closed pipe", name) << arguments << true;
        QTest::addRow("%s onto a full disk", name) << arguments << false;
    }
}

void tst_CommandLine::failedWritesToStandardOutputExitTwo() {
#ifdef Q_OS_UNIX
    QFETCH(QStringList, arguments);
    QFETCH(bool, closedPipe);
    QTemporaryDir dir;
    int pipeEnds[2] = {-1, -1};
    if (closedPipe) {
        QCOMPARE(::pipe2(pipeEnds, O_CLOEXEC), 0);
        ::close(pipeEnds[0]);
    }
    const Run result = run(arguments, [&](QProcess& process) {
        if (!closedPipe)
            process.setStandardOutputFile(dir.filePath(u"out"_s));
        process.setChildProcessModifier([&] {
            if (closedPipe) {
                ::dup2(pipeEnds[1], STDOUT_FILENO);
            } else {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = 4;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
    });
    if (closedPipe)
        ::close(pipeEnds[1]);
    QCOMPARE(result.status, 2);
    // One line, with the system's reason for the write that failed.
    QCOMPARE(result.err, u"hueloom: cannot write to standard output: %1\n"_s.arg(
                             QString::fromLocal8Bit(std::strerror(closedPipe ? EPIPE : EFBIG))));
#else
    QSKIP("The faults are made with POSIX pipes and file-size limits.");
#endif
}

void tst_CommandLine::windowsWithoutADisplayExitTwoWithOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable"); // set for the run: NAME=VALUE
    QTest::newRow("no argument, no display") << QStringList() << QString();
    QTest::newRow("--preview") << QStringList{u"--preview"_s} << QString();
    QTest::newRow("--game") << QStringList{u"--game"_s, u"/nowhere"_s} << QString();
    QTest::newRow("a display that does not answer") << QStringList() << u"DISPLAY=:4242"_s;
    QTest::newRow("-platform names one that cannot start")
        << QStringList{u"-platform"_s, u"xcb"_s} << QString();
    QTest::newRow("QT_QPA_PLATFORM names one that cannot start")
        << QStringList{u"--preview"_s} << u"QT_QPA_PLATFORM=xcb"_s;
    QTest::newRow("QT_QPA_PLATFORM names one Qt does not have")
        << QStringList() << u"QT_QPA_PLATFORM=nowhere"_s;
}

// Where Qt's platform cannot start, the windows say so in one line and the
// program ends with status 2; Qt's own lines (plugins, reinstalling) stay
// off standard error.
void tst_CommandLine::windowsWithoutADisplayExitTwoWithOneLine() {
#ifdef Q_OS_WIN
    QSKIP("Windows always has its own platform to show windows on.");
#else
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    const Run result = run(arguments, [&](QProcess& process) {
        if (variable.isEmpty())
            return;
        QProcessEnvironment environment = process.processEnvironment();
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        process.setProcessEnvironment(environment);
    });
    QCOMPARE(result.err, u"hueloom: no display found, and the windows need one; --bind, --check "
                         u"and --render work without one.\n"_s);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.status, 2);
#endif
}

void tst_CommandLine::acceptsQtsOwnOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-platform") << QStringList{u"-platform"_s, u"offscreen"_s, u"--bind"_s, u"n"_s,
                                              u"Vex"_s};
    QTest::newRow("-session as a session manager passes it")
        << QStringList{u"--bind"_s, u"n"_s, u"Vex"_s, u"-session"_s, u"1a2b3c"_s};
    QTest::newRow("-style=") << QStringList{u"-style=fusion"_s, u"--bind"_s, u"n"_s, u"Vex"_s};
    QTest::newRow("-reverse") << QStringList{u"--bind"_s, u"n"_s, u"-reverse"_s, u"Vex"_s};
}

void tst_CommandLine::acceptsQtsOwnOptions() {
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QVERIFY2(!result.err.contains(u"hueloom:"_s), qPrintable(result.err));
    QCOMPARE(result.out, u"bind n \"seta ui_name 'Vex'\"\n"_s);
    QCOMPARE(result.status, 0);
}

void tst_CommandLine::refusesAPictureOverTheBoundBeforeDrawing_data() {
    QTest::addColumn<int>("letters");
    QTest::addColumn<QString>("scale");
    QTest::newRow("130 000 characters") << 130000 << u"1"_s;
    // Short enough for a Windows command line (32 767 characters).
    QTest::newRow("20 000 characters at the largest scale") << 20000 << u"8"_s;
}

void tst_CommandLine::refusesAPictureOverTheBoundBeforeDrawing() {
    QFETCH(int, letters);
    QFETCH(QString, scale);
#ifdef Q_OS_WIN
    if (letters > 32767)
        QSKIP("the name is longer than a Windows command line (32 767 characters)");
#endif
    QTemporaryDir dir;
    const QString file = dir.filePath(u"name.png"_s);
    const Run result =
        run({u"--render"_s, QString(letters, u'W'), u"--output"_s, file, u"--scale"_s, scale});
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(u"32768 pixels on a side"_s), qPrintable(result.err));
    QVERIFY(!QFileInfo::exists(file));
}

void tst_CommandLine::refusesArgumentsThatAreNotUtf8_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("offset");
    QTest::newRow("Latin-1 e with diaeresis") << QByteArray("Zo\xeb") << 2;
    QTest::newRow("overlong slash") << QByteArray("ab\xc0\xaf") << 2;
    QTest::newRow("cut-off sequence") << QByteArray("Vex\xe2\x82") << 3;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << 0;
}

// The bytes reach the program through a shell, as they would from a
// terminal set to another encoding.
void tst_CommandLine::refusesArgumentsThatAreNotUtf8() {
#ifdef Q_OS_UNIX
    QFETCH(QByteArray, name);
    QFETCH(int, offset);
    QString escaped;
    for (const char byte : name)
        escaped += u"\\%1"_s.arg(static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
    QProcess process;
    process.start(u"/bin/sh"_s, {u"-c"_s, u"exec \"$0\" --check \"$(printf '%1')\""_s.arg(escaped),
                                 QStringLiteral(HUELOOM_PROGRAM)});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(u"argument 2 is not valid UTF-8 at byte %1 "_s.arg(offset)),
             qPrintable(err));
#else
    QSKIP("Windows hands programs their arguments as UTF-16.");
#endif
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_command_line.moc"
