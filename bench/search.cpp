// The game-folder search as the GUI thread sees it: three Steam library lists
// of 1 MB each, read and parsed while a 1 ms timer ticks on the GUI thread.
// Prints the longest the GUI thread went without a tick, the time from the
// start to the end of the round, and the most looks under way at once.

#include "game_folders/search.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>

using namespace hueloom::game_folders;

namespace {

// A list of Steam's newer layout padded to about 1 MB with game entries.
QByteArray bigList(const QString& root) {
    QByteArray list = "\"libraryfolders\"\n{\n";
    for (int library = 0; library < 8; ++library) {
        list += "\t\"" + QByteArray::number(library) + "\"\n\t{\n\t\t\"path\"\t\t\"" +
                root.toUtf8() + "/lib" + QByteArray::number(library) + "\"\n\t\t\"apps\"\n\t\t{\n";
        for (int app = 0; list.size() < (library + 1) * (1 << 17); ++app)
            list += "\t\t\t\"" + QByteArray::number(100000 + app) + "\"\t\t\"123456789\"\n";
        list += "\t\t}\n\t}\n";
    }
    return list + "}\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    for (const char* steam : {"/.steam/steam", "/.local/share/Steam",
                              "/.var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
        const QString folder = home + QLatin1String(steam) + QStringLiteral("/steamapps");
        QDir().mkpath(folder);
        QFile list(folder + QStringLiteral("/libraryfolders.vdf"));
        if (!list.open(QIODevice::WriteOnly) || list.write(bigList(dir.path())) < 0)
            return 1;
    }

    std::atomic<int> underWay = 0;
    std::atomic<int> most = 0;
    InstallationSearch search({.environment = {home, {}},
                               .probe =
                                   [&](const Look& look) {
                                       const int now = ++underWay;
                                       for (int seen = most; now > seen;)
                                           most.compare_exchange_weak(seen, now);
                                       Answer answer = probeFileSystem(look);
                                       --underWay;
                                       return answer;
                                   },
                               .deadline = std::chrono::seconds(30)});
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    QObject::connect(&search, &InstallationSearch::searchEnded, &application,
                     &QCoreApplication::quit);
    clock.start();
    ticker.start();
    QElapsedTimer inStart;
    inStart.start();
    search.start();
    const qint64 startCall = inStart.nsecsElapsed();
    QCoreApplication::exec();
    std::printf("start() on the GUI thread: %.2f ms\n", double(startCall) / 1e6);
    std::printf("longest GUI-thread gap between 1 ms ticks: %.2f ms\n", double(longestGap) / 1e6);
    std::printf("round: %.1f ms; most looks at once: %d (bound %d)\n",
                double(clock.nsecsElapsed()) / 1e6, int(most), kMostSearchThreads);
    return 0;
}
