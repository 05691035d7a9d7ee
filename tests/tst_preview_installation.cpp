// The installation the in-game preview draws with: the program's search
// fills its "Game folder:" list as finds arrive, --game names one, and
// "Other folder…" asks the player through the dialog seam.

#include "app/command_line.h"
#include "program_fixture.h"
#include "synthetic_game_p.h"

#include "game_folders/game_places.h"
#include "game_folders/search.h"
#include "game_folders/search_p.h"
#include "ingame_preview/game_folder_list.h"
#include "ingame_preview/preview_window.h"
#include "manual_clock.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using hueloom::game_folders::Answer;
using hueloom::game_folders::Look;
using hueloom::ingame_preview::GameFolderList;

namespace {

// A game folder whose q4base holds an archive of block fonts.
bool installGame(const QString& gameFolder) {
    using namespace hueloom::game_fonts::synthetic;
    const QString q4base = gameFolder + u"/q4base"_s;
    return QDir().mkpath(q4base) &&
           writeArchive(q4base + u"/pak001.pk4"_s,
                        fontFiles(BlockFont{}) + fontFiles(BlockFont{}, u"profont"_s));
}

} // namespace

class tst_PreviewInstallation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { hueloom::app::initialiseProgramRuntime(); }
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup() { m_fixture.reset(); }

    void lateFindJoinsTheListWithoutMovingTheChoice_data();
    void lateFindJoinsTheListWithoutMovingTheChoice();
    void findWithoutArchivesIsGreyedAndNotChosen();
    void otherFolderChoosesOnlyAFolderWithTheGame_data();
    void otherFolderChoosesOnlyAFolderWithTheGame();
    void gameOptionWithoutTheGameDrawsWithTheStandInAndSaysWhy();
    void gameOptionStartsTheWindowsWithItsFolder_data();
    void gameOptionStartsTheWindowsWithItsFolder();

private:
    void openPreview(hueloom::app::ProgramSetup setup) {
        setup.folderDialog = [this](QWidget*) { return m_dialogAnswer; };
        m_fixture.emplace(std::move(setup));
        m_fixture->program->showPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&preview()));
    }
    hueloom::ingame_preview::PreviewWindow& preview() const {
        return m_fixture->program->preview();
    }
    GameFolderList* list() const { return preview().gameFolders(); }
    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts.append(list()->itemText(i));
        return texts;
    }
    bool enabledAt(int index) const {
        return qobject_cast<QStandardItemModel*>(list()->model())->item(index)->isEnabled();
    }
    QString status() const {
        return ProgramFixture::control<QLabel>(&preview(), u"placeStatus"_s)->text();
    }
    // As a player does from the keyboard: the list's last entry.
    void pickOtherFolder(const QString& answer) {
        m_dialogAnswer = answer;
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_End);
    }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
    QString m_dialogAnswer;
    std::optional<ProgramFixture> m_fixture;
};

void tst_PreviewInstallation::lateFindJoinsTheListWithoutMovingTheChoice_data() {
    QTest::addColumn<bool>("playerNamesAFolder");
    QTest::newRow("the first find, chosen for the player") << false;
    QTest::newRow("a folder the player named") << true;
}

// The native port's folder answers at once; Steam's answers only after the
// round's deadline, when the player may have chosen already.
void tst_PreviewInstallation::lateFindJoinsTheListWithoutMovingTheChoice() {
    QFETCH(bool, playerNamesAFolder);
    const hueloom::game_folders::Environment environment{path(u"home"_s), {}};
    const QString native = hueloom::game_folders::nativePlace(environment).folder;
    const QString steam =
        hueloom::game_folders::steamPlace(hueloom::game_folders::steamFolders(environment).front())
            .folder;
    auto steamMayAnswer = std::make_shared<std::atomic<bool>>(false);
    ManualClock clock;
    hueloom::game_folders::InstallationSearch search(
        {.environment = environment,
         .probe =
             [=](const Look& look) {
                 if (look.kind == Look::Kind::GameFolder && look.path == native)
                     return Answer{native, {}};
                 if (look.kind == Look::Kind::GameFolder && look.path == steam) {
                     while (!*steamMayAnswer)
                         QThread::yieldCurrentThread();
                     return Answer{steam, {}};
                 }
                 return Answer{};
             },
         .clock = &clock});
    const auto release = qScopeGuard([=] { *steamMayAnswer = true; });
    search.start();
    openPreview({.search = &search});

    // While the round lasts the list says it is still looking.
    QTRY_VERIFY(entries().front().startsWith(u"Quake 4 — "_s));
    QVERIFY(entries().contains(u"Looking for the game…"_s));
    QCOMPARE(list()->chosenFolder(), native);
    clock.passDeadlines();
    QVERIFY(!entries().contains(u"Looking for the game…"_s));

    QString chosen = native;
    if (playerNamesAFolder) {
        QVERIFY(installGame(path(u"named"_s)));
        pickOtherFolder(path(u"named"_s));
        chosen = QDir::cleanPath(path(u"named"_s));
        QCOMPARE(list()->chosenFolder(), chosen);
    }
    const QString shown = list()->currentText();

    *steamMayAnswer = true;
    QTRY_COMPARE(list()->count(), playerNamesAFolder ? 4 : 3);
    QCOMPARE(list()->itemText(1), u"Quake 4 (Steam) — %1"_s.arg(QDir::toNativeSeparators(steam)));
    QVERIFY(enabledAt(1));
    QCOMPARE(list()->itemText(list()->count() - 1), u"Other folder…"_s);
    QCOMPARE(list()->chosenFolder(), chosen);
    QCOMPARE(list()->currentText(), shown);
}

// A ~/.quake4 of settings alone is listed with the reason but draws nothing;
// the status line says what to do instead.
void tst_PreviewInstallation::findWithoutArchivesIsGreyedAndNotChosen() {
    const hueloom::game_folders::Environment environment{path(u"home"_s), {}};
    const QString native = hueloom::game_folders::nativePlace(environment).folder;
    QVERIFY(QDir().mkpath(native + u"/q4base"_s));
    QFile config(native + u"/q4base/Quake4Config.cfg"_s);
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.close();
    hueloom::game_folders::InstallationSearch search(
        {.environment = environment, .probe = hueloom::game_folders::probeFileSystem});
    search.start();
    openPreview({.search = &search});
    QTRY_VERIFY(!search.isSearching());
    QCOMPARE(list()->count(), 3);
    QVERIFY(list()->itemText(0).contains(u"settings only"_s));
    QVERIFY(!enabledAt(0));
    QCOMPARE(list()->chosenFolder(), QString());
    QCOMPARE(list()->currentText(), u"None found holds the game"_s);
    QVERIFY2(status().contains(u"Other folder…"_s), qPrintable(status()));
    QVERIFY2(!status().contains(u"--game"_s), qPrintable(status()));
}

void tst_PreviewInstallation::otherFolderChoosesOnlyAFolderWithTheGame_data() {
    QTest::addColumn<QString>("answer"); // relative to the test's folder; "" cancels
    QTest::addColumn<QString>("chosen"); // the game folder drawn with after
    QTest::addColumn<QString>("said");   // in the status line
    QTest::newRow("cancelled") << u""_s << u"first"_s << u"game's own fonts"_s;
    QTest::newRow("not a folder") << u"nowhere"_s << u"first"_s << u"is not a folder"_s;
    QTest::newRow("a folder without q4base") << u"empty"_s << u"first"_s << u"holds no q4base"_s;
    QTest::newRow("settings only")
        << u"settings"_s << u"first"_s << u"holds none of the game's archives"_s;
    QTest::newRow("a game folder") << u"second"_s << u"second"_s << u"second/q4base"_s;
    QTest::newRow("its q4base") << u"second/q4base"_s << u"second"_s << u"second/q4base"_s;
    QTest::newRow("the folder already chosen")
        << u"first/q4base"_s << u"first"_s << u"first/q4base"_s;
}

// Cancel or a folder without the game keeps the choice, and the status line
// says why; a folder with the game is listed, chosen, and drawn with.
void tst_PreviewInstallation::otherFolderChoosesOnlyAFolderWithTheGame() {
    QFETCH(QString, answer);
    QFETCH(QString, chosen);
    QFETCH(QString, said);
    QVERIFY(installGame(path(u"first"_s)));
    QVERIFY(installGame(path(u"second"_s)));
    QVERIFY(QDir().mkpath(path(u"empty"_s)));
    QVERIFY(QDir().mkpath(path(u"settings/q4base"_s)));
    openPreview({.gameFolder = path(u"first"_s)});
    QTRY_VERIFY2(status().contains(u"game's own fonts"_s), qPrintable(status()));
    const int listed = list()->count();

    pickOtherFolder(answer.isEmpty() ? QString() : path(answer));
    QCOMPARE(list()->chosenFolder(), QDir::cleanPath(path(chosen)));
    QVERIFY(list()->currentText().endsWith(QDir::toNativeSeparators(path(chosen))));
    QCOMPARE(list()->count(), chosen == u"first"_s ? listed : listed + 1);
    QTRY_VERIFY2(status().contains(said), qPrintable(status()));
    QVERIFY2(!status().contains(u"Reading"_s), qPrintable(status()));
}

void tst_PreviewInstallation::gameOptionWithoutTheGameDrawsWithTheStandInAndSaysWhy() {
    openPreview({.gameFolder = path(u"nowhere"_s)});
    QCOMPARE(list()->chosenFolder(), path(u"nowhere"_s));
    QTRY_VERIFY2(status().startsWith(u"Drawn with a stand-in font: "_s), qPrintable(status()));
    QVERIFY2(
        status().contains(QDir::toNativeSeparators(path(u"nowhere"_s)) + u" is not a folder"_s),
        qPrintable(status()));
}

void tst_PreviewInstallation::gameOptionStartsTheWindowsWithItsFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("folder");
    QTest::newRow("--preview --game DIR")
        << QStringList{u"--preview"_s, u"--game"_s, u"/g"_s} << true << u"/g"_s;
    QTest::newRow("--game=DIR, then --preview")
        << QStringList{u"--game=/g h"_s, u"--preview"_s} << true << u"/g h"_s;
    QTest::newRow("-game DIR alone") << QStringList{u"-game"_s, u"/g"_s} << true << u"/g"_s;
    QTest::newRow("--game twice is a mistake to report")
        << QStringList{u"--game"_s, u"/a"_s, u"--game"_s, u"/b"_s} << false << QString();
    QTest::newRow("a folder named like an option")
        << QStringList{u"--preview"_s, u"--game"_s, u"--render"_s} << true << u"--render"_s;
    QTest::newRow("--game without its folder is a mistake to report")
        << QStringList{u"--preview"_s, u"--game"_s} << false << QString();
    QTest::newRow("with a job, the job's")
        << QStringList{u"--game"_s, u"/g"_s, u"--bind"_s, u"n"_s, u"Vex"_s} << false << QString();
}

// --game DIR starts the windows, as --preview does, and names the folder
// the preview draws with.
void tst_PreviewInstallation::gameOptionStartsTheWindowsWithItsFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, windows);
    QFETCH(QString, folder);
    arguments.prepend(u"hueloom"_s);
    QCOMPARE(hueloom::app::needOf(arguments) == hueloom::app::Need::Windows, windows);
    if (windows)
        QCOMPARE(hueloom::app::gameFolderAsked(arguments), folder);
}

QTEST_MAIN(tst_PreviewInstallation)
#include "tst_preview_installation.moc"
