// Finding the game's folders: Steam's library lists, the places looked at,
// each installation once and named, and places that are broken or never
// answer. Every home folder here is a temporary one handed to the finder.

#include "game_folders/finder.h"
#include "game_folders/library_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace hueloom::game_folders;

namespace {

QStringList asList(const std::vector<QString>& folders) {
    return QStringList(folders.begin(), folders.end());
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
    QStringList describe(const std::vector<Installation>& found) const {
        QStringList lines;
        for (const Installation& installation : found) {
            QString folder = installation.folder;
            if (folder.startsWith(m_root + u'/'))
                folder = folder.mid(m_root.size() + 1);
            lines.append(installation.label + u'=' + folder);
            if (installation.q4base != installation.folder + u"/q4base"_s)
                lines.append(u"wrong q4base "_s + installation.q4base);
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
            const QStringList ends = rest.split(u" -> "_s);
            QDir().mkpath(QFileInfo(path(ends[0])).absolutePath());
            made = QFile::link(path(ends[1]), path(ends[0]));
        } else if (command == u"fifo") {
            QDir().mkpath(QFileInfo(path(rest)).absolutePath());
            made = ::mkfifo(QFile::encodeName(path(rest)).constData(), 0644) == 0;
        }
        if (!made)
            qFatal("cannot lay out %s", qPrintable(line));
    }

    QTemporaryDir m_dir;
    QString m_root;
};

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
const QStringList kEveryPlace{
    u"dir home/.quake4/q4base"_s,
    u"dir "_s + kSteamGame + u"/q4base"_s,
    u"link home/.steam/steam -> "_s + kSteam,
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
            ++shared->stuck;
            if (shared->fault == Fault::Throws)
                throw std::runtime_error("the place cannot be looked at");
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

private:
    struct Shared {
        QString stuckEnd;
        Fault fault;
        std::mutex mutex;
        std::condition_variable releasedChanged;
        bool released = false;
        std::atomic<int> stuck = 0;
        std::atomic<int> finished = 0;
    };
    std::shared_ptr<Shared> m_shared;
};

} // namespace

Q_DECLARE_METATYPE(StuckProbe::Fault)

class tst_GameFolders : public QObject {
    Q_OBJECT
private slots:
    void libraryListGivesItsFolders_data();
    void libraryListGivesItsFolders();
    void deeplyNestedListIsNoLibraryList();
    void findsEachInstallationOnceInOrder_data();
    void findsEachInstallationOnceInOrder();
    void readsOnlyARegularFileAsTheLibraryList();
    void placesThatFailOrNeverAnswerAreLeftOut_data();
    void placesThatFailOrNeverAnswerAreLeftOut();
};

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
    const Layout places(layout);
    QCOMPARE(places.describe(findInstallations(places.environment(winePrefix))), found);
}

void tst_GameFolders::readsOnlyARegularFileAsTheLibraryList() {
    // Opening a pipe for reading waits for a writer: were the probe to open
    // one, this test would never end.
    const Layout places({u"fifo list.vdf"_s, u"file real.vdf \"libraryfolders\" {}"_s});
    QCOMPARE(probeFileSystem({Look::Kind::LibraryList, places.path(u"list.vdf"_s)}).text,
             QByteArray());
    QCOMPARE(probeFileSystem({Look::Kind::LibraryList, places.path(u"real.vdf"_s)}).text,
             QByteArray("\"libraryfolders\" {}"));
}

void tst_GameFolders::placesThatFailOrNeverAnswerAreLeftOut_data() {
    QTest::addColumn<QString>("stuckEnd"); // the end of the paths whose looks fail
    QTest::addColumn<StuckProbe::Fault>("fault");
    QTest::addColumn<QStringList>("found");
    const auto without = [](int index) {
        QStringList found = kEveryPlaceFound;
        found.removeAt(index);
        return found;
    };
    const QString steamLibrary = u"games/b/steamapps/common/Quake 4"_s;
    QTest::newRow("the native folder hangs")
        << u"/.quake4"_s << StuckProbe::Fault::Hangs << without(0);
    QTest::newRow("a library named by the list hangs")
        << steamLibrary << StuckProbe::Fault::Hangs << without(2);
    QTest::newRow("the library list hangs: the libraries it names are not known")
        << u"/libraryfolders.vdf"_s << StuckProbe::Fault::Hangs << without(2);
    QTest::newRow("the Wine folder hangs") << kWineGame << StuckProbe::Fault::Hangs << without(3);
    QTest::newRow("looking at the native folder fails")
        << u"/.quake4"_s << StuckProbe::Fault::Throws << without(0);
}

void tst_GameFolders::placesThatFailOrNeverAnswerAreLeftOut() {
    QFETCH(QString, stuckEnd);
    QFETCH(StuckProbe::Fault, fault);
    QFETCH(QStringList, found);
    const Layout places(kEveryPlace);
    StuckProbe stuck(stuckEnd, fault);

    const std::vector<Installation> installations =
        findInstallations(places.environment(u"prefix"_s), stuck.probe(), std::chrono::seconds(1));
    QVERIFY(stuck.stuck() > 0);
    QCOMPARE(places.describe(installations), found);

    // Answers that come after the search gave up land in memory the
    // threads still share.
    stuck.release();
    if (fault == StuckProbe::Fault::Hangs)
        QTRY_COMPARE(stuck.finished(), stuck.stuck());
}

QTEST_GUILESS_MAIN(tst_GameFolders)
#include "tst_game_folders.moc"
