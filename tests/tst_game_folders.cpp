// Finding the game's folders: the one rule for a folder that is the game,
// Steam's library lists, the places looked at on POSIX systems and on Windows, each installation
// once and named, places that are broken or never answer, the bound on threads and a search that
// goes while looks hang. Every home folder here is a temporary one handed to the search; the clock
// moves only when a test says so. On Windows, one test writes the registry's keys for real
// (reg.exe) and reads them back through the program's own reading of the registry.

#include "game_folders/finder.h"
#include "game_folders/game_folder.h"
#include "game_folders/library_folders.h"
#include "game_folders/search.h"
#include "game_folders/search_p.h"
#include "manual_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace hueloom::game_folders;

namespace {

QStringList asList(const std::vector<QString>& folders) {
    return QStringList(folders.begin(), folders.end());
}

// Runs one round to its end without a deadline passing: every place answers.
QList<Installation> searchToTheEnd(InstallationSearch& search) {
    QSignalSpy ended(&search, &InstallationSearch::searchEnded);
    search.start();
    if (!ended.wait(30000))
        qFatal("the search did not end");
    return search.installations();
}

// A temporary folder laid out by lines of a small language, "@" standing for
// the folder itself wherever a path is written:
//   "dir a/b"          a folder and the folders above it
//   "file a/b content" a file; "\n" in content is a line break
//   "link a -> b"      a symbolic link a to b (b relative to the folder)
//   "fifo a"           a named pipe
class Layout {
public:
    explicit Layout(const QStringList& lines) {
        // Relative to the canonical path, as the finder reports folders.
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
        for (const QString& line : lines)
            make(line);
    }

    QString path(const QString& relative = {}) const {
        return relative.isEmpty() ? m_root : QDir::cleanPath(m_root + u'/' + relative);
    }
    Environment environment(const QString& winePrefix = {}) const {
        return {path(u"home"_s), winePrefix.isEmpty() ? QString() : path(winePrefix)};
    }
    // "label=folder" for each installation, folders relative to the layout.
    QStringList describe(const QList<Installation>& found) const {
        QStringList lines;
        for (const Installation& installation : found) {
            QString folder = installation.folder;
            if (folder.startsWith(m_root + u'/'))
                folder = folder.mid(m_root.size() + 1);
            lines.append(installation.label + u'=' + folder);
            // Its q4base, spelt as on the disk.
            if (installation.q4base != installation.folder + u"/q4base"_s)
                lines.append(u"q4base at "_s + installation.q4base.mid(m_root.size() + 1));
        }
        return lines;
    }

private:
    void make(const QString& line) {
        const QString command = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1).replace(u'@', m_root);
        bool made = false;
        if (command == u"dir") {
            made = QDir().mkpath(path(rest));
        } else if (command == u"file") {
            const qsizetype space = rest.indexOf(u' ');
            const QString name = path(space < 0 ? rest : rest.left(space));
            QDir().mkpath(QFileInfo(name).absolutePath());
            QFile file(name);
            const QByteArray content =
                space < 0 ? QByteArray() : rest.mid(space + 1).replace(u"\\n"_s, u"\n"_s).toUtf8();
            made = file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        } else if (command == u"link") {
#ifndef Q_OS_WIN // QFile::link makes a shortcut (.lnk) there, which no look follows
            const QStringList ends = rest.split(u" -> "_s);
            QDir().mkpath(QFileInfo(path(ends[0])).absolutePath());
            made = QFile::link(path(ends[1]), path(ends[0]));
#endif
        } else if (command == u"fifo") {
#ifndef Q_OS_WIN
            QDir().mkpath(QFileInfo(path(rest)).absolutePath());
            made = ::mkfifo(QFile::encodeName(path(rest)).constData(), 0644) == 0;
#endif
        }
        if (!made)
            qFatal("cannot lay out %s", qPrintable(line));
    }

    QTemporaryDir m_dir;
    QString m_root;
};

#ifdef Q_OS_WIN
// Whether a layout needs what only POSIX file systems have: symbolic links
// (on Windows a privilege a standard account lacks) and named pipes in a
// folder.
bool needsPosixFiles(const QStringList& layout) {
    return std::any_of(layout.begin(), layout.end(), [](const QString& line) {
        return line.startsWith(u"link "_s) || line.startsWith(u"fifo "_s);
    });
}
#endif

const QString kSteam = u"home/.local/share/Steam"_s;
const QString kSteamGame = kSteam + u"/steamapps/common/Quake 4"_s;
const QString kSteamList = kSteam + u"/steamapps/libraryfolders.vdf"_s;
const QString kWineGame = u"drive_c/Program Files (x86)/id Software/Quake 4"_s;

// Steam's own list, newer layout, naming Steam's folder and the given ones.
QString libraryList(const QStringList& libraries) {
    QString list = u"\"libraryfolders\"\\n{\\n\t\"0\"\\n\t{\\n\t\t\"path\"\t\t\"@/"_s + kSteam +
                   u"\"\\n\t}\\n"_s;
    for (int i = 0; i < libraries.size(); ++i)
        list +=
            u"\t\"%1\"\\n\t{\\n\t\t\"path\"\t\t\"@/%2\"\\n\t}\\n"_s.arg(i + 1).arg(libraries[i]);
    return list + u"}\\n"_s;
}

// Every kind of place with a game in it; the libraries list names games/b.
// ~/.steam/steam, the link to Steam's folder, adds nothing found (nor is it
// made on Windows): it shows that a folder reached twice is listed once.
const QStringList kEveryPlace{
    u"dir home/.quake4/q4base"_s,
    u"dir "_s + kSteamGame + u"/q4base"_s,
#ifndef Q_OS_WIN
    u"link home/.steam/steam -> "_s + kSteam,
#endif
    u"file "_s + kSteamList + u' ' + libraryList({u"games/b"_s}),
    u"dir games/b/steamapps/common/Quake 4/q4base"_s,
    u"dir prefix/"_s + kWineGame + u"/q4base"_s,
};
const QStringList kEveryPlaceFound{
    u"Quake 4=home/.quake4"_s,
    u"Quake 4 (Steam)="_s + kSteamGame,
    u"Quake 4 (Steam 2)=games/b/steamapps/common/Quake 4"_s,
    u"Quake 4 (Wine)=prefix/"_s + kWineGame,
};

// A probe that answers as the file system does, except that looks at paths
// ending in a given part hang until released, or fail. It outlives the
// search: the threads it hangs keep their own share of it.
class StuckProbe {
public:
    enum class Fault { Hangs, Throws };

    StuckProbe(QString stuckEnd, Fault fault)
        : m_shared(std::make_shared<Shared>()) {
        m_shared->stuckEnd = std::move(stuckEnd);
        m_shared->fault = fault;
    }
    ~StuckProbe() { release(); }
    StuckProbe(const StuckProbe&) = delete;
    StuckProbe& operator=(const StuckProbe&) = delete;

    Probe probe() const {
        return [shared = m_shared](const Look& look) {
            if (!look.path.endsWith(shared->stuckEnd))
                return probeFileSystem(look);
            const int now = ++shared->stuck - shared->finished;
            for (int most = shared->mostAtOnce; now > most;)
                shared->mostAtOnce.compare_exchange_weak(most, now);
            if (shared->fault == Fault::Throws) {
                ++shared->finished;
                const std::lock_guard guard(shared->mutex);
                // Until released; then the place is fine again.
                if (!shared->released)
                    throw std::runtime_error("the place cannot be looked at");
                return probeFileSystem(look);
            }
            std::unique_lock lock(shared->mutex);
            shared->releasedChanged.wait(lock, [&] { return shared->released; });
            lock.unlock();
            ++shared->finished;
            // Answers as if the place had been fine all along.
            return probeFileSystem(look);
        };
    }
    void release() {
        const std::lock_guard guard(m_shared->mutex);
        m_shared->released = true;
        m_shared->releasedChanged.notify_all();
    }
    int stuck() const { return m_shared->stuck; }
    int finished() const { return m_shared->finished; }
    int mostAtOnce() const { return m_shared->mostAtOnce; }

private:
    struct Shared {
        QString stuckEnd;
        Fault fault;
        std::mutex mutex;
        std::condition_variable releasedChanged;
        bool released = false;
        std::atomic<int> stuck = 0;
        std::atomic<int> finished = 0;
        std::atomic<int> mostAtOnce = 0;
    };
    std::shared_ptr<Shared> m_shared;
};

// The keys of the registry the Windows search reads, written and deleted as
// an installer does, by Windows' own reg.exe (Wine ships one): "/reg:64" is
// the native view of a 64-bit Windows, "/reg:32" the one 32-bit programs
// see, shown to 64-bit ones as SOFTWARE\WOW6432Node. Whatever the test
// wrote under the keys below goes when it does, in both views.
class RegistryKeys {
public:
    RegistryKeys() = default;
    ~RegistryKeys() {
        for (const QString& key : kOwnKeys) {
            for (const QString& view : kViews)
                reg({u"delete"_s, key, u"/f"_s, view});
        }
    }
    RegistryKeys(const RegistryKeys&) = delete;
    RegistryKeys& operator=(const RegistryKeys&) = delete;

    // Whether any of the keys is there already, in either view: on a machine
    // with Steam or the game the test would overwrite the player's keys.
    static bool anyThere() {
        for (const QString& key : kOwnKeys) {
            for (const QString& view : kViews) {
                if (reg({u"query"_s, key, view}))
                    return true;
            }
        }
        return false;
    }
    // "HKLM\SOFTWARE\id\Quake 4", "/reg:32", "InstallPath", "REG_SZ", data.
    static bool add(const QString& key, const QString& view, const QString& name,
                    const QString& type, const QString& data) {
        return reg({u"add"_s, key, u"/v"_s, name, u"/t"_s, type, u"/d"_s, data, u"/f"_s, view});
    }

    static inline const QStringList kOwnKeys{u"HKCU\\Software\\Valve"_s, u"HKLM\\SOFTWARE\\Valve"_s,
                                             u"HKLM\\SOFTWARE\\id"_s};
    static inline const QStringList kViews{u"/reg:64"_s, u"/reg:32"_s};

private:
    static bool reg(const QStringList& arguments) {
        QProcess process;
        process.start(u"reg.exe"_s, arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
};

} // namespace

Q_DECLARE_METATYPE(StuckProbe::Fault)

class tst_GameFolders : public QObject {
    Q_OBJECT
private slots:
    void aFolderIsTheGameByOneRule_data();
    void aFolderIsTheGameByOneRule();
    void libraryListGivesItsFolders_data();
    void libraryListGivesItsFolders();
    void deeplyNestedListIsNoLibraryList();
    void findsEachInstallationOnceInOrder_data();
    void findsEachInstallationOnceInOrder();
    void readsOnlyARegularFileAsTheLibraryList();
    void findsTheGameWhereWindowsKeepsIt_data();
    void findsTheGameWhereWindowsKeepsIt();
    void findsWhatTheWindowsRegistryNames_data();
    void findsWhatTheWindowsRegistryNames();
    void placesThatFailOrNeverAnswerComeLater_data();
    void placesThatFailOrNeverAnswerComeLater();
    void startsAtMostABoundedNumberOfThreads();
    void goesAtOnceWhileLooksHang();
};

void tst_GameFolders::aFolderIsTheGameByOneRule_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("named");   // relative to the layout
    QTest::addColumn<QString>("folder");  // the game folder found; empty for none
    QTest::addColumn<QString>("q4base");  // and its q4base
    QTest::addColumn<QString>("problem"); // what the reason says; empty when it is the game
    const QStringList game{u"file game/q4base/pak001.pk4"_s};
    QTest::newRow("the game folder")
        << game << u"game"_s << u"game"_s << u"game/q4base"_s << QString();
    QTest::newRow("its q4base") << game << u"game/q4base"_s << u"game"_s << u"game/q4base"_s
                                << QString();
    QTest::newRow("not there") << game << u"nowhere"_s << QString() << QString()
                               << u"nowhere is not a folder"_s;
    QTest::newRow("a file") << game << u"game/q4base/pak001.pk4"_s << QString() << QString()
                            << u"pak001.pk4 is not a folder"_s;
    QTest::newRow("a folder without q4base")
        << QStringList{u"dir empty"_s} << u"empty"_s << QString() << QString()
        << u"empty holds no q4base folder"_s;
    QTest::newRow("archives without a q4base around them")
        << QStringList{u"file loose/pak001.pk4"_s} << u"loose"_s << QString() << QString()
        << u"loose holds no q4base folder"_s;
    QTest::newRow("settings only")
        << QStringList{u"file home/.quake4/q4base/Quake4Config.cfg"_s} << u"home/.quake4"_s
        << u"home/.quake4"_s << u"home/.quake4/q4base"_s
        << u"q4base holds none of the game's archives (.pk4), only its settings"_s;
    QTest::newRow("settings only, named by the q4base")
        << QStringList{u"file home/.quake4/q4base/Quake4Config.cfg"_s} << u"home/.quake4/q4base"_s
        << u"home/.quake4"_s << u"home/.quake4/q4base"_s << u"holds none of the game's archives"_s;
    QTest::newRow("a folder named .pk4 is no archive")
        << QStringList{u"dir game/q4base/pak001.pk4"_s} << u"game"_s << u"game"_s
        << u"game/q4base"_s << u"holds none of the game's archives"_s;
    QTest::newRow("an archive's name in capitals")
        << QStringList{u"file game/q4base/PAK001.PK4"_s} << u"game"_s << u"game"_s
        << u"game/q4base"_s << QString();
#ifndef Q_OS_WIN // one folder whatever the case there
    QTest::newRow("q4base in capitals, as Wine leaves it")
        << QStringList{u"file game/Q4Base/pak001.pk4"_s} << u"game"_s << u"game"_s
        << u"game/Q4Base"_s << QString();
    QTest::newRow("q4base in capitals, named")
        << QStringList{u"file game/Q4Base/pak001.pk4"_s} << u"game/Q4Base"_s << u"game"_s
        << u"game/Q4Base"_s << QString();
#endif
}

// The search, "Other folder…", --game and the reader of the game's files
// all take a folder as the game by this one rule.
void tst_GameFolders::aFolderIsTheGameByOneRule() {
    QFETCH(QStringList, layout);
    QFETCH(QString, named);
    QFETCH(QString, folder);
    QFETCH(QString, q4base);
    QFETCH(QString, problem);
    const Layout places(layout);
    const GameFolder game = findGameFolder(places.path(named));
    QCOMPARE(game.folder, folder.isEmpty() ? QString() : places.path(folder));
    QCOMPARE(game.q4base, q4base.isEmpty() ? QString() : places.path(q4base));
    QCOMPARE(game.isTheGame(), problem.isEmpty());
    QVERIFY2(game.problem.contains(problem), qPrintable(game.problem));
    QCOMPARE(game.archives, problem.isEmpty());
}

void tst_GameFolders::libraryListGivesItsFolders_data() {
    QTest::addColumn<QByteArray>("vdf");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("older layout: numbered entries name the extra libraries")
        << QByteArray("\"LibraryFolders\"\n{\n"
                      "\t\"TimeNextStatsReport\"\t\t\"1616411999\"\n"
                      "\t\"ContentStatsID\"\t\t\"-4958307128367437520\"\n"
                      "\t\"1\"\t\t\"/mnt/games/SteamLibrary\"\n"
                      "\t\"2\"\t\t\"/media/player/Second Disk\"\n}\n")
        << QStringList{u"/mnt/games/SteamLibrary"_s, u"/media/player/Second Disk"_s};
    QTest::newRow("newer layout: a block per library; the games inside are not libraries")
        << QByteArray("\"libraryfolders\"\n{\n"
                      "\t\"contentstatsid\"\t\t\"-4958307128367437520\"\n"
                      "\t\"0\"\n\t{\n"
                      "\t\t\"path\"\t\t\"/home/player/.local/share/Steam\"\n"
                      "\t\t\"label\"\t\t\"\"\n"
                      "\t\t\"apps\"\n\t\t{\n\t\t\t\"2210\"\t\t\"519430104\"\n\t\t}\n"
                      "\t}\n"
                      "\t\"1\"\n\t{\n"
                      "\t\t\"label\"\t\t\"games\"\n"
                      "\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n"
                      "\t\t\"mounted\"\t\t\"1\"\n"
                      "\t}\n}\n")
        << QStringList{u"/home/player/.local/share/Steam"_s, u"/mnt/games/SteamLibrary"_s};
    QTest::newRow("escapes undone")
        << QByteArray(R"("libraryfolders" { "0" { "path" "D:\\Steam Library" }
                         "1" { "path" "/games/\"quoted\"" } })")
        << QStringList{u"D:\\Steam Library"_s, u"/games/\"quoted\""_s};
    QTest::newRow("keys in any case, comments, conditions, bare words")
        << QByteArray("// written by hand\n\"LIBRARYFOLDERS\" {\n"
                      "  \"1\" { \"Path\" \"/a\" } // the first\n"
                      "  2 /b [$LINUX]\n"
                      "  \"3\" \"/c\"\n}")
        << QStringList{u"/a"_s, u"/b"_s, u"/c"_s};
    QTest::newRow("cut short: the libraries before the cut")
        << QByteArray("\"libraryfolders\" { \"0\" { \"path\" \"/a\" } \"1\" { \"path\" \"/b")
        << QStringList{u"/a"_s};
    QTest::newRow("libraries without a folder left out")
        << QByteArray(R"("libraryfolders" { "0" { "label" "x" } "1" "" "2" { "path" "/b" } })")
        << QStringList{u"/b"_s};
    QTest::newRow("another file's keys are no libraries")
        << QByteArray(R"("InstallConfigStore" { "1" "/a" "libraryfolders" "/b" })")
        << QStringList();
    QTest::newRow("a block without a key ends the list")
        << QByteArray(R"("libraryfolders" { "1" "/a" { "2" "/b" } "3" "/c" })")
        << QStringList{u"/a"_s};
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("not text") << QByteArray("\x00\xff\x7f{{}}\"", 8) << QStringList();
}

void tst_GameFolders::libraryListGivesItsFolders() {
    QFETCH(QByteArray, vdf);
    QFETCH(QStringList, folders);
    QCOMPARE(asList(libraryFolders(vdf)), folders);
}

void tst_GameFolders::deeplyNestedListIsNoLibraryList() {
    // Far deeper than the stack would allow a block for each level.
    QByteArray vdf = "\"libraryfolders\" { \"1\" \"/a\" ";
    for (int level = 0; level < 200000; ++level)
        vdf += "\"k\" { ";
    QCOMPARE(asList(libraryFolders(vdf)), QStringList{u"/a"_s});
}

void tst_GameFolders::findsEachInstallationOnceInOrder_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("winePrefix"); // relative to the layout; empty: unset
    QTest::addColumn<QStringList>("found");

    QTest::newRow("nothing there") << QStringList{u"dir home"_s} << QString() << QStringList();
    QTest::newRow("a folder without q4base is no game folder")
        << QStringList{u"dir home/.quake4/base"_s, u"dir "_s + kSteamGame} << QString()
        << QStringList();
    QTest::newRow("native port") << QStringList{u"dir home/.quake4/q4base"_s} << QString()
                                 << QStringList{u"Quake 4=home/.quake4"_s};
#ifndef Q_OS_WIN
    QTest::newRow("q4base in capitals: listed as it is spelt")
        << QStringList{u"dir "_s + kSteamGame + u"/Q4BASE"_s} << QString()
        << QStringList{u"Quake 4 (Steam)="_s + kSteamGame,
                       u"q4base at "_s + kSteamGame + u"/Q4BASE"_s};
#endif
    QTest::newRow("Steam reached by its link and its own list: once")
        << QStringList{u"dir "_s + kSteamGame + u"/q4base"_s,
                       u"link home/.steam/steam -> "_s + kSteam,
                       u"file "_s + kSteamList + u' ' + libraryList({})}
        << QString() << QStringList{u"Quake 4 (Steam)="_s + kSteamGame};
    QTest::newRow("Steam behind the link only")
        << QStringList{u"dir steam/steamapps/common/Quake 4/q4base"_s,
                       u"link home/.steam/steam -> steam"_s}
        << QString() << QStringList{u"Quake 4 (Steam)=steam/steamapps/common/Quake 4"_s};
    QTest::newRow("Flatpak Steam")
        << QStringList{u"dir home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/"
                       u"common/Quake 4/q4base"_s}
        << QString()
        << QStringList{u"Quake 4 (Steam)=home/.var/app/com.valvesoftware.Steam/.local/share/"
                       u"Steam/steamapps/common/Quake 4"_s};
    QTest::newRow("libraries in the order the list names them")
        << QStringList{u"file "_s + kSteamList + u' ' + libraryList({u"games/b"_s, u"games/a"_s}),
                       u"dir games/a/steamapps/common/Quake 4/q4base"_s,
                       u"dir games/b/steamapps/common/Quake 4/q4base"_s}
        << QString()
        << QStringList{u"Quake 4 (Steam)=games/b/steamapps/common/Quake 4"_s,
                       u"Quake 4 (Steam 2)=games/a/steamapps/common/Quake 4"_s};
    QTest::newRow("older list in a link to Steam's folder, library by a link: once")
        << QStringList{u"file steam/steamapps/libraryfolders.vdf \"LibraryFolders\" { \"1\" "
                       u"\"@/games/a\" \"2\" \"@/link-to-a\" }"_s,
                       u"link home/.steam/steam -> steam"_s,
                       u"dir games/a/steamapps/common/Quake 4/q4base"_s,
                       u"link link-to-a -> games/a"_s}
        << QString() << QStringList{u"Quake 4 (Steam)=games/a/steamapps/common/Quake 4"_s};
    QTest::newRow("$WINEPREFIX and ~/.wine leading to one folder: once")
        << QStringList{u"dir prefix/"_s + kWineGame + u"/q4base"_s, u"link home/.wine -> prefix"_s}
        << u"prefix"_s << QStringList{u"Quake 4 (Wine)=prefix/"_s + kWineGame};
    QTest::newRow("Wine: each of the three folders, $WINEPREFIX first")
        << QStringList{u"dir home/.wine/drive_c/GOG Games/Quake 4/q4base"_s,
                       u"dir home/.wine/drive_c/Program Files/id Software/Quake 4/q4base"_s,
                       u"dir prefix/drive_c/GOG Games/Quake 4/q4base"_s}
        << u"prefix"_s
        << QStringList{u"Quake 4 (Wine)=prefix/drive_c/GOG Games/Quake 4"_s,
                       u"Quake 4 (Wine 2)=home/.wine/drive_c/Program Files/id Software/Quake 4"_s,
                       u"Quake 4 (Wine 3)=home/.wine/drive_c/GOG Games/Quake 4"_s};
    QTest::newRow("every place: native, Steam, Wine")
        << kEveryPlace << u"prefix"_s << kEveryPlaceFound;
    QTest::newRow("a game folder linked from Wine to Steam's: Steam's, once")
        << QStringList{u"dir "_s + kSteamGame + u"/q4base"_s,
                       u"link home/.wine/drive_c/GOG Games/Quake 4 -> "_s + kSteamGame}
        << QString() << QStringList{u"Quake 4 (Steam)="_s + kSteamGame};

    // Broken places, each beside ones that are fine.
    QTest::newRow("broken: q4base a file, ~/.wine a file, ~/.steam/steam dangling")
        << QStringList{u"file home/.quake4/q4base"_s, u"file home/.wine"_s,
                       u"link home/.steam/steam -> nowhere"_s,
                       u"dir home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/"
                       u"common/Quake 4/q4base"_s,
                       u"dir prefix/"_s + kWineGame + u"/q4base"_s}
        << u"prefix"_s
        << QStringList{u"Quake 4 (Steam)=home/.var/app/com.valvesoftware.Steam/.local/share/"
                       u"Steam/steamapps/common/Quake 4"_s,
                       u"Quake 4 (Wine)=prefix/"_s + kWineGame};
    QTest::newRow("broken: the list a pipe, a folder, or naming libraries that are not there")
        << QStringList{u"dir "_s + kSteamGame + u"/q4base"_s,
                       u"fifo "_s + kSteamList,
                       u"dir steam/steamapps/libraryfolders.vdf"_s,
                       u"link home/.steam/steam -> steam"_s,
                       u"file home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/"
                       u"libraryfolders.vdf "_s +
                           libraryList({u"gone"_s, u"home/.quake4/q4base"_s, u"games/a"_s}),
                       u"dir games/a/steamapps/common/Quake 4/q4base"_s}
        << QString()
        << QStringList{u"Quake 4 (Steam)="_s + kSteamGame,
                       u"Quake 4 (Steam 2)=games/a/steamapps/common/Quake 4"_s};
}

void tst_GameFolders::findsEachInstallationOnceInOrder() {
    QFETCH(QStringList, layout);
    QFETCH(QString, winePrefix);
    QFETCH(QStringList, found);
#ifdef Q_OS_WIN
    if (needsPosixFiles(layout))
        QSKIP("laid out with symbolic links or named pipes, which are POSIX's");
#endif
    const Layout places(layout);
    ManualClock clock;
    InstallationSearch search({.environment = places.environment(winePrefix), .clock = &clock});
    QSignalSpy announced(&search, &InstallationSearch::installationsFound);
    QCOMPARE(places.describe(searchToTheEnd(search)), found);
    // Each announcement holds the whole list so far.
    if (!found.isEmpty())
        QCOMPARE(places.describe(announced.last().at(0).value<QList<Installation>>()), found);

    // Nothing is left to ask: a second start asks nothing and ends nothing.
    QSignalSpy ended(&search, &InstallationSearch::searchEnded);
    search.start();
    QVERIFY(!search.isSearching());
    QCOMPARE(ended.count(), 0);
}

void tst_GameFolders::findsTheGameWhereWindowsKeepsIt_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("registry"); // "root|key|name|value", "@" the layout
    QTest::addColumn<QStringList>("programFolders");
    QTest::addColumn<QStringList>("found");
    const QString game = u"dir %1/steamapps/common/Quake 4/q4base"_s;
    QTest::newRow("Steam by the user's SteamPath, with forward slashes, and its libraries")
        << QStringList{game.arg(u"steam"_s), game.arg(u"d/SteamLibrary"_s),
                       u"file steam/steamapps/libraryfolders.vdf \"libraryfolders\" { \"0\" { "
                       u"\"path\" \"@/steam\" } \"1\" { \"path\" \"@/d/SteamLibrary\" } }"_s}
        << QStringList{u"user|Software\\Valve\\Steam|SteamPath|@/steam"_s} << QStringList()
        << QStringList{u"Quake 4 (Steam)=steam/steamapps/common/Quake 4"_s,
                       u"Quake 4 (Steam 2)=d/SteamLibrary/steamapps/common/Quake 4"_s};
    QTest::newRow("Steam by the machine's InstallPath in either view, once")
        << QStringList{game.arg(u"steam"_s)}
        << QStringList{u"machine32|SOFTWARE\\Valve\\Steam|InstallPath|@/steam"_s,
                       u"machine64|SOFTWARE\\Valve\\Steam|InstallPath|@/steam/"_s}
        << QStringList() << QStringList{u"Quake 4 (Steam)=steam/steamapps/common/Quake 4"_s};
    QTest::newRow("the retail installer's InstallPath, then the program folders")
        << QStringList{u"dir retail/q4base"_s, u"dir pf86/id Software/Quake 4/q4base"_s,
                       u"dir pf/id Software/Quake 4/q4base"_s}
        << QStringList{u"machine32|SOFTWARE\\id\\Quake 4|InstallPath|@/retail"_s}
        << QStringList{u"pf86"_s, u"pf"_s}
        << QStringList{u"Quake 4=retail"_s, u"Quake 4 (2)=pf86/id Software/Quake 4"_s,
                       u"Quake 4 (3)=pf/id Software/Quake 4"_s};
    QTest::newRow("the installer's folder is a program folder's game: once")
        << QStringList{u"dir pf86/id Software/Quake 4/q4base"_s}
        << QStringList{u"machine64|SOFTWARE\\id\\Quake 4|InstallPath|@/pf86/id Software/Quake 4"_s}
        << QStringList{u"pf86"_s} << QStringList{u"Quake 4=pf86/id Software/Quake 4"_s};
    QTest::newRow("values empty, relative or missing; the POSIX places are not Windows'")
        << QStringList{u"dir home/.quake4/q4base"_s, u"dir q4/q4base"_s}
        << QStringList{u"user|Software\\Valve\\Steam|SteamPath|"_s,
                       u"machine32|SOFTWARE\\id\\Quake 4|InstallPath|q4"_s}
        << QStringList() << QStringList();
}

void tst_GameFolders::findsTheGameWhereWindowsKeepsIt() {
    QFETCH(QStringList, layout);
    QFETCH(QStringList, registry);
    QFETCH(QStringList, programFolders);
    QFETCH(QStringList, found);
    const Layout places(layout);
    QHash<QString, QString> values;
    for (const QString& entry : registry) {
        const QStringList parts = entry.split(u'|');
        values.insert(parts[0] + u'|' + parts[1] + u'|' + parts[2],
                      QString(parts[3]).replace(u'@', places.path()));
    }
    Environment environment = places.environment();
    environment.windows = true;
    for (const QString& folder : programFolders)
        environment.programFolders.append(places.path(folder));
    environment.registry = [values](const RegistryValue& value) {
        const QString root = value.root == RegistryValue::Root::CurrentUser      ? u"user"_s
                             : value.root == RegistryValue::Root::LocalMachine32 ? u"machine32"_s
                                                                                 : u"machine64"_s;
        return values.value(root + u'|' + value.key + u'|' + value.name);
    };
    ManualClock clock;
    InstallationSearch search({.environment = environment, .clock = &clock});
    QCOMPARE(places.describe(searchToTheEnd(search)), found);
}

// The values as Windows holds them: "key|view|name|type|data", the view 64
// or 32. In data, "@" is the layout's folder as installers write it (drive
// letter, backslashes), "~" as Steam writes its SteamPath (lower case,
// forward slashes), "$" the folder by way of %TEMP%, for a REG_EXPAND_SZ.
// Steam's libraries are "library=" lines, its list written as Steam on
// Windows writes it, with escaped backslashes.
void tst_GameFolders::findsWhatTheWindowsRegistryNames_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("programFolders");
    QTest::addColumn<QStringList>("found");
    const QString steam = u"HKCU\\Software\\Valve\\Steam|64|SteamPath|REG_SZ|"_s;
    const QString steam64 = u"HKLM\\SOFTWARE\\Valve\\Steam|64|InstallPath|REG_SZ|"_s;
    const QString steam32 = u"HKLM\\SOFTWARE\\Valve\\Steam|32|InstallPath|REG_SZ|"_s;
    const QString game64 = u"HKLM\\SOFTWARE\\id\\Quake 4|64|InstallPath|REG_SZ|"_s;
    const QString game32 = u"HKLM\\SOFTWARE\\id\\Quake 4|32|InstallPath|REG_SZ|"_s;
    const QString steamGame = u"dir %1/steamapps/common/Quake 4/q4base"_s;
    const QString found = u"Quake 4 (Steam)=steam/steamapps/common/Quake 4"_s;

    QTest::newRow("Steam by the user's SteamPath, as Steam writes it, and its libraries")
        << QStringList{steamGame.arg(u"steam"_s), steamGame.arg(u"d/SteamLibrary"_s),
                       u"library=steam"_s, u"library=d/SteamLibrary"_s}
        << QStringList{steam + u"~/steam"_s} << QStringList()
        << QStringList{found, u"Quake 4 (Steam 2)=d/SteamLibrary/steamapps/common/Quake 4"_s};
    QTest::newRow("Steam by the machine's InstallPath, 32-bit view")
        << QStringList{steamGame.arg(u"steam"_s)} << QStringList{steam32 + u"@\\steam"_s}
        << QStringList() << QStringList{found};
    QTest::newRow("Steam by the machine's InstallPath, 64-bit view")
        << QStringList{steamGame.arg(u"steam"_s)} << QStringList{steam64 + u"@\\steam\\"_s}
        << QStringList() << QStringList{found};
    QTest::newRow("Steam named by every key, its list naming its own folder: once")
        << QStringList{steamGame.arg(u"steam"_s), u"library=steam"_s}
        << QStringList{steam + u"~/steam"_s, steam32 + u"@\\steam"_s, steam64 + u"@\\steam"_s}
        << QStringList() << QStringList{found};
    QTest::newRow("each view's Steam, user's first, then the 32-bit view's, then the 64-bit's")
        << QStringList{steamGame.arg(u"a"_s), steamGame.arg(u"b"_s), steamGame.arg(u"c"_s)}
        << QStringList{steam64 + u"@\\c"_s, steam32 + u"@\\b"_s, steam + u"~/a"_s} << QStringList()
        << QStringList{u"Quake 4 (Steam)=a/steamapps/common/Quake 4"_s,
                       u"Quake 4 (Steam 2)=b/steamapps/common/Quake 4"_s,
                       u"Quake 4 (Steam 3)=c/steamapps/common/Quake 4"_s};
    QTest::newRow("the retail game in the 32-bit view, the 64-bit view, then the program folder")
        << QStringList{u"dir retail64/q4base"_s, u"dir retail32/q4base"_s,
                       u"dir pf86/id Software/Quake 4/q4base"_s}
        << QStringList{game64 + u"@\\retail64"_s, game32 + u"@\\retail32"_s}
        << QStringList{u"pf86"_s}
        << QStringList{u"Quake 4=retail32"_s, u"Quake 4 (2)=retail64"_s,
                       u"Quake 4 (3)=pf86/id Software/Quake 4"_s};
    QTest::newRow("the retail game in both views and the program folder: once")
        << QStringList{u"dir pf86/id Software/Quake 4/q4base"_s}
        << QStringList{game32 + u"@\\pf86\\id Software\\Quake 4"_s,
                       game64 + u"~/pf86/id software/quake 4"_s}
        << QStringList{u"pf86"_s} << QStringList{u"Quake 4=pf86/id Software/Quake 4"_s};
    QTest::newRow("an InstallPath of REG_EXPAND_SZ, expanded")
        << QStringList{u"dir retail/q4base"_s}
        << QStringList{u"HKLM\\SOFTWARE\\id\\Quake 4|32|InstallPath|REG_EXPAND_SZ|$\\retail"_s}
        << QStringList() << QStringList{u"Quake 4=retail"_s};
    QTest::newRow("Steam and the retail game together: Steam's first")
        << QStringList{u"dir retail/q4base"_s, steamGame.arg(u"steam"_s)}
        << QStringList{game32 + u"@\\retail"_s, steam32 + u"@\\steam"_s} << QStringList()
        << QStringList{found, u"Quake 4=retail"_s};
}

void tst_GameFolders::findsWhatTheWindowsRegistryNames() {
#ifndef Q_OS_WIN
    QSKIP("the registry is Windows'; findsTheGameWhereWindowsKeepsIt tests the places it leads "
          "to on every system");
#else
    QFETCH(QStringList, layout);
    QFETCH(QStringList, values);
    QFETCH(QStringList, programFolders);
    QFETCH(QStringList, found);
    if (RegistryKeys::anyThere())
        QSKIP("this machine has keys of Steam or the game, which the test would overwrite");
    QStringList libraries;
    QStringList made;
    for (const QString& line : layout) {
        if (line.startsWith(u"library="_s))
            libraries.append(line.mid(8));
        else
            made.append(line);
    }
    const Layout places(made);
    const QString native = QDir::toNativeSeparators(places.path());
    const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
    const QString belowTemp = QDir(temp).relativeFilePath(places.path());
    if (belowTemp.startsWith(u".."_s) || QDir::isAbsolutePath(belowTemp))
        QSKIP("the temporary folder is not below %TEMP%");
    if (!libraries.isEmpty()) {
        QString list = u"\"libraryfolders\"\n{\n"_s;
        for (int i = 0; i < libraries.size(); ++i) {
            QString folder = QDir::toNativeSeparators(places.path(libraries[i]));
            list += u"\t\"%1\"\n\t{\n\t\t\"path\"\t\t\"%2\"\n\t}\n"_s.arg(i).arg(
                folder.replace(u"\\"_s, u"\\\\"_s));
        }
        QFile file(places.path(libraries.front() + u"/steamapps/libraryfolders.vdf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(list.toUtf8() + "}\n") > 0);
    }

    RegistryKeys keys;
    for (const QString& value : values) {
        const QStringList parts = value.split(u'|');
        QString data = parts[4];
        if (data.startsWith(u'@'))
            data = native + data.mid(1);
        else if (data.startsWith(u'~'))
            data = (places.path() + data.mid(1)).toLower();
        else if (data.startsWith(u'$'))
            data = u"%TEMP%\\"_s + QDir::toNativeSeparators(belowTemp) + data.mid(1);
        QVERIFY2(RegistryKeys::add(parts[0], u"/reg:"_s + parts[1], parts[2], parts[3], data),
                 qPrintable(u"reg add failed: "_s + value));
    }

    // The program's own environment and registry; the program folders only
    // the test's, so that nothing of the machine's own is found.
    Environment environment = currentEnvironment();
    QVERIFY(environment.windows);
    environment.programFolders.clear();
    for (const QString& folder : programFolders)
        environment.programFolders.append(QDir::toNativeSeparators(places.path(folder)));
    ManualClock clock;
    InstallationSearch search({.environment = environment, .clock = &clock});
    QCOMPARE(places.describe(searchToTheEnd(search)), found);
#endif
}

void tst_GameFolders::readsOnlyARegularFileAsTheLibraryList() {
#ifdef Q_OS_WIN
    QSKIP("named pipes in a folder are POSIX files");
#endif
    // Opening a pipe for reading waits for a writer: were the probe to open
    // one, this test would never end.
    const Layout places({u"fifo list.vdf"_s, u"file real.vdf \"libraryfolders\" {}"_s});
    QCOMPARE(probeFileSystem({Look::Kind::LibraryList, places.path(u"list.vdf"_s)}).text,
             QByteArray());
    QCOMPARE(probeFileSystem({Look::Kind::LibraryList, places.path(u"real.vdf"_s)}).text,
             QByteArray("\"libraryfolders\" {}"));
}

void tst_GameFolders::placesThatFailOrNeverAnswerComeLater_data() {
    QTest::addColumn<QString>("stuckEnd"); // the end of the paths whose looks fail
    QTest::addColumn<StuckProbe::Fault>("fault");
    QTest::addColumn<int>("missing"); // the place of kEveryPlaceFound left out at the deadline
    const QString steamLibrary = u"games/b/steamapps/common/Quake 4"_s;
    QTest::newRow("the native folder hangs") << u"/.quake4"_s << StuckProbe::Fault::Hangs << 0;
    QTest::newRow("a library named by the list hangs")
        << steamLibrary << StuckProbe::Fault::Hangs << 2;
    QTest::newRow("the library list hangs: the libraries it names are not known")
        << u"/libraryfolders.vdf"_s << StuckProbe::Fault::Hangs << 2;
    QTest::newRow("the Wine folder hangs") << kWineGame << StuckProbe::Fault::Hangs << 3;
    QTest::newRow("looking at the native folder fails")
        << u"/.quake4"_s << StuckProbe::Fault::Throws << 0;
}

void tst_GameFolders::placesThatFailOrNeverAnswerComeLater() {
    QFETCH(QString, stuckEnd);
    QFETCH(StuckProbe::Fault, fault);
    QFETCH(int, missing);
    const Layout places(kEveryPlace);
    StuckProbe stuck(stuckEnd, fault);
    ManualClock clock;
    InstallationSearch search(
        {.environment = places.environment(u"prefix"_s), .probe = stuck.probe(), .clock = &clock});
    QSignalSpy ended(&search, &InstallationSearch::searchEnded);
    search.start();

    // Every other place has answered; then the deadline passes.
    QTRY_VERIFY(stuck.stuck() > 0 && looksOutstanding(search) == stuck.stuck() - stuck.finished());
    clock.passDeadlines();
    QCOMPARE(ended.count(), 1);
    QStringList found = kEveryPlaceFound;
    const QString late = found.takeAt(missing);
    QCOMPARE(places.describe(search.installations()), found);

    // The place is not written off: a hung one counts when it answers, a
    // failed one is asked again by the next round. Either is added at the
    // end, named as its kind's next.
    if (fault == StuckProbe::Fault::Hangs) {
        const int looks = stuck.stuck();
        search.start(); // its looks are still under way: nothing new is asked
        QCOMPARE(stuck.stuck(), looks);
        stuck.release();
    } else {
        stuck.release();
        search.start();
    }
    QTRY_COMPARE(search.installations().size(), kEveryPlaceFound.size());
    QCOMPARE(places.describe(search.installations()), found << late);
}

void tst_GameFolders::startsAtMostABoundedNumberOfThreads() {
    // Steam's list names far more libraries than the bound, each with a game.
    QStringList layout;
    QStringList libraries;
    for (int i = 0; i < 40; ++i) {
        libraries.append(u"games/%1"_s.arg(i));
        layout.append(u"dir games/%1/steamapps/common/Quake 4/q4base"_s.arg(i));
    }
    layout.append(u"file "_s + kSteamList + u' ' + libraryList(libraries));
    const Layout places(layout);
    StuckProbe stuck(u"/q4base"_s.chopped(7), StuckProbe::Fault::Hangs); // every look
    ManualClock clock;
    InstallationSearch search(
        {.environment = places.environment(), .probe = stuck.probe(), .clock = &clock});
    search.start();
    QTRY_COMPARE(stuck.stuck(), kMostSearchThreads);

    stuck.release();
    QSignalSpy ended(&search, &InstallationSearch::searchEnded);
    QVERIFY(ended.wait(30000));
    QCOMPARE(stuck.mostAtOnce(), kMostSearchThreads);
    QCOMPARE(search.installations().size(), 40);
}

void tst_GameFolders::goesAtOnceWhileLooksHang() {
    const Layout places(kEveryPlace);
    StuckProbe stuck(u"/q4base"_s.chopped(7), StuckProbe::Fault::Hangs); // every look
    ManualClock clock;
    {
        InstallationSearch search({.environment = places.environment(u"prefix"_s),
                                   .probe = stuck.probe(),
                                   .clock = &clock});
        search.start();
        QTRY_COMPARE(stuck.stuck(), kMostSearchThreads);
    }
    // The looks end after the search has gone and touch only what they share
    // (the sanitizer builds would catch anything else); no new look starts.
    stuck.release();
    QTRY_COMPARE(stuck.finished(), kMostSearchThreads);
    QCOMPARE(stuck.stuck(), kMostSearchThreads);
    clock.passDeadlines();
}

QTEST_GUILESS_MAIN(tst_GameFolders)
#include "tst_game_folders.moc"
