// --render with --place and --game, run as a player runs it: the name in
// the game's places, drawn in the fonts of a small installation made here,
// found through --game or through the folder search; and the stand-in, with
// its reason on standard error, when there is no installation to read.

#include "synthetic_game_p.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;
using namespace hueloom::game_fonts::synthetic;

namespace {

struct Run {
    int status = -1;
    QString err;
};

// Runs the program with HOME at home and the given variables set besides.
Run run(const QStringList& arguments, const QString& home,
        const QList<std::pair<QString, QString>>& variables = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"WINEPREFIX"_s);
    environment.insert(u"HOME"_s, home);
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(HUELOOM_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        qFatal("hueloom %s did not finish", qPrintable(arguments.join(u' ')));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

constexpr QRgb kChatYellow = 0xffffff8d;
// The scoreboard's five layouts.
constexpr int kScoreboardsHeight = 5 * 23;
constexpr int kHudHeight = 50;
constexpr int kChatHeight = 68;
// The scoreboards, the HUD's score panel, chat and team chat, kill feed,
// the two frag notices, following, crosshair name, server browser, the two
// name boxes and console, one under the other.
constexpr int kAllPlacesHeight =
    kScoreboardsHeight + kHudHeight + 2 * kChatHeight + 56 + 2 * 36 + 46 + 44 + 36 + 2 * 24 + 54;

bool installBlocks(const QString& q4base) {
    BlockFont font;
    font.defaultWidth = 3;
    return QDir().mkpath(q4base) &&
           writeArchive(q4base + u"/pak001.pk4"_s, fontFiles(font) + fontFiles(font, u"profont"_s));
}

} // namespace

class tst_CommandLinePlaces : public QObject {
    Q_OBJECT
private slots:
    void drawsOnePlaceInTheGivenInstallationsFonts() {
        QTemporaryDir dir;
        QVERIFY(installBlocks(dir.filePath(u"game/q4base"_s)));
        const QString file = dir.filePath(u"chat.png"_s);
        const Run result = run({u"--render"_s, u"AB"_s, u"--output"_s, file, u"--place"_s,
                                u"chat"_s, u"--game"_s, dir.filePath(u"game"_s)},
                               dir.filePath(u"home"_s));
        QCOMPARE(result.status, 0);
        QVERIFY2(!result.err.contains(u"stand-in"_s), qPrintable(result.err));
        const QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(640, kChatHeight));
        // Blocks 3 wide moving 4 from x = 10: A, B, and the colon.
        QCOMPARE(image.pixel(10, 8), kChatYellow);
        QCOMPARE(image.pixel(12, 8), kChatYellow);
        QCOMPARE(image.pixel(14, 8), kChatYellow);
        QCOMPARE(image.pixel(18, 8), kChatYellow);
        QCOMPARE(image.pixel(9, 8), 0xff101418u);
    }

    void findsTheInstallationWithoutGame() {
        QTemporaryDir home;
#ifdef Q_OS_WIN
        // Where the search looks on Windows: under the program folders,
        // here the program's own %ProgramFiles(x86)% and %ProgramFiles%.
        const QString programs = QDir::toNativeSeparators(home.filePath(u"Program Files"_s));
        const QList<std::pair<QString, QString>> variables{{u"ProgramFiles(x86)"_s, programs},
                                                           { u"ProgramFiles"_s,
                                                             programs }};
        QVERIFY(installBlocks(home.filePath(u"Program Files/id Software/Quake 4/q4base"_s)));
#else
        // The native port's folder in the home folder.
        const QList<std::pair<QString, QString>> variables;
        QVERIFY(installBlocks(home.filePath(u".quake4/q4base"_s)));
#endif
        const QString file = home.filePath(u"all.png"_s);
        const Run result = run({u"--render"_s, u"AB"_s, u"--output"_s, file, u"--place"_s, u"all"_s,
                                u"--scale"_s, u"2"_s},
                               home.path(), variables);
        QCOMPARE(result.status, 0);
        QVERIFY2(result.err.isEmpty() || !result.err.contains(u"stand-in"_s),
                 qPrintable(result.err));
        const QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(1280, 2 * kAllPlacesHeight));
        QCOMPARE(image.pixel(2 * 10, 2 * (kScoreboardsHeight + kHudHeight + 8)), kChatYellow);
        // Team chat below chat: "AB" and the bracket of the team's mark.
        QCOMPARE(image.pixel(2 * 10, 2 * (kScoreboardsHeight + kHudHeight + kChatHeight + 8)),
                 kChatYellow);
    }

    void saysEachFileLeftOutOnce() {
        // A 12-point font too tall to draw and no 24-point files: the same
        // files are tried for more than one size.
        QTemporaryDir dir;
        Entries entries = hostile(Hostile::TallFontAtPointOne);
        entries.removeIf([](const auto& entry) { return entry.first.contains(u"lowpixel_24"_s); });
        QVERIFY(QDir().mkpath(dir.filePath(u"game/q4base"_s)));
        QVERIFY(writeArchive(dir.filePath(u"game/q4base/pak001.pk4"_s), entries));
        const Run result = run({u"--render"_s, u"AB"_s, u"--output"_s, dir.filePath(u"x.png"_s),
                                u"--place"_s, u"all"_s, u"--game"_s, dir.filePath(u"game"_s)},
                               dir.filePath(u"home"_s));
        QCOMPARE(result.status, 0);
        const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 2 && lines.front().contains(u"left out of"_s),
                 qPrintable(result.err));
        QCOMPARE(QStringList(lines).removeDuplicates(), 0);
    }

    void standInWithTheReasonOnStandardError() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"x.png"_s);
        const Run missing = run(
            {u"--render"_s, u"AB"_s, u"--output"_s, file, u"--game"_s, dir.filePath(u"nowhere"_s)},
            dir.path());
        QCOMPARE(missing.status, 0);
        QCOMPARE(missing.err.count(u"hueloom: "_s), 1);
        QVERIFY2(missing.err.contains(u"hueloom: drawn with a stand-in font: "_s +
                                      QDir::toNativeSeparators(dir.filePath(u"nowhere"_s)) +
                                      u" is not a folder"_s),
                 qPrintable(missing.err));
        QVERIFY(!QImage(file).isNull());
        const Run none =
            run({u"--render"_s, u"AB"_s, u"--output"_s, file, u"--place"_s, u"frag"_s}, dir.path());
        QCOMPARE(none.status, 0);
        QVERIFY2(none.err.contains(u"no installation of the game found"_s), qPrintable(none.err));
        const Run bad = run({u"--render"_s, u"AB"_s, u"--output"_s, file, u"--place"_s, u"lobby"_s},
                            dir.path());
        QCOMPARE(bad.status, 2);
        QVERIFY(bad.err.contains(u"not \"lobby\""_s));
        QVERIFY2(bad.err.contains(u"--place takes scoreboard, scoreboard-ctf, "
                                  "scoreboard-spectators, scoreboard-tourney, "
                                  "scoreboard-tourney-spectators, hud, chat, teamchat, "
                                  "killfeed, frag, fraggedby, following, crosshair, browser, "
                                  "namebox, mpnamebox, console or all"_s),
                 qPrintable(bad.err));
        const Run crosshair =
            run({u"--render"_s, u"AB"_s, u"--output"_s, file, u"--place"_s, u"crosshair"_s},
                dir.path());
        QCOMPARE(crosshair.status, 0);
        QCOMPARE(QImage(file).height(), 44);
        // Each scoreboard layout is a place of its own.
        const Run ctf =
            run({u"--render"_s, u"AB"_s, u"--output"_s, file, u"--place"_s, u"scoreboard-ctf"_s},
                dir.path());
        QCOMPARE(ctf.status, 0);
        QCOMPARE(QImage(file).height(), 23);
    }
};

QTEST_GUILESS_MAIN(tst_CommandLinePlaces)
#include "tst_command_line_places.moc"
