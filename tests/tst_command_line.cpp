// The command line of the real program, run as a player runs it from a
// shell: what it prints, the files it writes, and its exit status.

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display: drawing must manage without one.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(HUELOOM_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        qFatal("hueloom %s did not finish", qPrintable(arguments.join(u' ')));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void printsWhatItIsAskedFor_data();
    void printsWhatItIsAskedFor();
    void checkExitsOneForANameTheBindCannotCarry_data();
    void checkExitsOneForANameTheBindCannotCarry();
    void rendersThePreviewPictureWithoutADisplay();
    void badCommandLinesExitTwo_data();
    void badCommandLinesExitTwo();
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
}

void tst_CommandLine::printsWhatItIsAskedFor() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Run result = run(arguments);
    QCOMPARE(result.out, out);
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
    const QImage image(file);
    QVERIFY(!image.isNull());
    bool red = false;
    for (int y = 0; y < image.height() / 2 && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x)
            red = image.pixel(x, y) == qRgb(255, 0, 0);
    }
    QVERIFY(red);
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
}

void tst_CommandLine::badCommandLinesExitTwo() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_command_line.moc"
