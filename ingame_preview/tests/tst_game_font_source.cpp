// The preview's font source reads on a thread of its own, and letting go of
// it (closing the preview, ending the program, choosing another folder)
// never waits for that thread but stops the reading; the program has at
// most one thread reading and one ending.

#include "ingame_preview/game_folder_list.h"
#include "ingame_preview/game_font_source.h"
#include "ingame_preview/place_rows.h"
#include "synthetic_game_p.h"

#include "game_fonts/budget.h"
#include "game_text/name_model.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using hueloom::ingame_preview::GameFontSource;
using hueloom::ingame_preview::PlaceFonts;
using hueloom::ingame_preview::PlaceRows;

class TestGameFontSource : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;

    // An installation whose load asks its clock many times: a menu of
    // 16 MiB to inflate and scan beside the fonts.
    QString longLoad() {
        using namespace hueloom::game_fonts;
        const QString game = m_temporary.filePath(u"long"_s);
        if (QDir(game).exists())
            return game;
        QDir().mkpath(game + u"/q4base"_s);
        synthetic::Entries entries = synthetic::wellFormedFonts();
        entries.append({u"guis/mainmenu.gui"_s,
                        QByteArray("defineicon \"abc\" ").repeated(budget::kMenuBytes / 20)});
        synthetic::writeArchive(game + u"/q4base/pak001.pk4"_s, entries);
        return game;
    }

private slots:
    void handsOverWhatTheLoaderRead() {
        GameFontSource source(
            [](std::stop_token) { return PlaceFonts::standIn(u"from the loader"_s); });
        QVERIFY(!source.isLoading());
        std::vector<std::shared_ptr<const PlaceFonts>> read;
        connect(&source, &GameFontSource::fontsRead, this,
                [&](std::shared_ptr<const PlaceFonts> fonts) { read.push_back(std::move(fonts)); });
        source.start();
        QVERIFY(source.isLoading());
        source.start(); // once only
        QTRY_COMPARE(read.size(), std::size_t(1));
        QVERIFY(!source.isLoading());
        QVERIFY(read.front());
        QCOMPARE(read.front()->reason(), u"from the loader"_s);
    }

    // A loader held up until it is told to stop, as one reading a disk that
    // hangs or a hostile file: destroying the source returns at once, tells
    // it to stop, and drops what it gives. The real loader, held in the
    // middle of a long load by its clock, stops as the stand-in does: after
    // the stop it asks the clock a few more times, where the whole load
    // asks it hundreds of times.
    void destroyingNeverWaitsForTheLoader_data() {
        QTest::addColumn<bool>("real");
        QTest::newRow("a loader that waits to be stopped") << false;
        QTest::newRow("the real loader, held in the middle of a load") << true;
    }

    void destroyingNeverWaitsForTheLoader() {
        QFETCH(bool, real);
        constexpr int kHeldAt = 100; // the clock's reading that holds the load
        std::atomic<int> readings = 0;
        const auto counting = [&] {
            ++readings;
            return std::chrono::steady_clock::time_point{};
        };
        int whole = 0;
        if (real) {
            hueloom::ingame_preview::loadPlaceFonts(longLoad(), {}, counting);
            whole = readings.exchange(0);
            QVERIFY2(whole > 4 * kHeldAt, qPrintable(QString::number(whole)));
        }
        // Plain flags the loader polls, so that nothing but the source's
        // own stop can end its wait.
        std::atomic<bool> entered = false;
        std::atomic<bool> stopped = false;
        std::atomic<int> readingsAtStop = 0;
        auto source = std::make_unique<GameFontSource>([&](std::stop_token stop) {
            if (!real) {
                entered = true;
                while (!stop.stop_requested())
                    QThread::yieldCurrentThread();
                stopped = true;
                return std::shared_ptr<const PlaceFonts>();
            }
            auto fonts = hueloom::ingame_preview::loadPlaceFonts(longLoad(), stop, [&, stop] {
                if (readings == kHeldAt) {
                    entered = true;
                    while (!stop.stop_requested())
                        QThread::yieldCurrentThread();
                    readingsAtStop = readings.load();
                }
                return counting();
            });
            stopped = fonts->reason() == u"reading the game's fonts was stopped"_s;
            return fonts;
        });
        source->start();
        QTRY_VERIFY(entered.load());

        source.reset(); // a wait here would never end: nothing else stops the loader
        QTRY_VERIFY(stopped.load());
        QCoreApplication::processEvents(); // nothing is delivered to the source gone
        if (real)
            QVERIFY2(readings - readingsAtStop <= 32,
                     qPrintable(u"%1 readings after the stop, %2 in the whole load"_s
                                    .arg(readings - readingsAtStop)
                                    .arg(whole)));
    }

    // Switching "Game folder:" three times while each load reads a hostile
    // installation that keeps on until it is stopped and then takes a while
    // to end: each switch stops the load under way, at most two loading
    // threads are at work (one reading, one ending), a load chosen away
    // while it waits never starts, and the last folder chosen is drawn
    // with once the threads are free.
    void switchingFoldersStopsTheLoadUnderWay() {
        // Shared with the loaders, which may outlive this function if it
        // fails.
        struct Loads {
            std::mutex mutex;
            QStringList entered;
            int running = 0;
            int most = 0;
            std::atomic<bool> mayEnd = false;
            std::atomic<bool> tearDown = false;
        };
        const auto loads = std::make_shared<Loads>();
        const auto release = qScopeGuard([loads] { loads->tearDown = true; });
        const hueloom::game_text::NameModel name;
        PlaceRows rows(name);
        rows.setFontReader([loads](const QString& folder, std::stop_token stop) {
            {
                const std::lock_guard guard(loads->mutex);
                loads->entered.append(folder);
                loads->most = std::max(loads->most, ++loads->running);
            }
            if (folder != u"last"_s) {
                while (!stop.stop_requested() && !loads->tearDown)
                    QThread::yieldCurrentThread();
                while (!loads->mayEnd && !loads->tearDown)
                    QThread::yieldCurrentThread();
            }
            {
                const std::lock_guard guard(loads->mutex);
                --loads->running;
            }
            return PlaceFonts::standIn(u"read from "_s + folder);
        });
        const auto seen = [loads] {
            const std::lock_guard guard(loads->mutex);
            return std::tuple(loads->entered, loads->most, loads->running);
        };
        rows.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rows));
        rows.gameFolders()->chooseNamed(u"first"_s);
        QTRY_COMPARE(std::get<0>(seen()), QStringList{u"first"_s});
        rows.gameFolders()->chooseNamed(u"second"_s);
        // A load stopped before its thread takes it up never starts: the
        // second is reading before the next choice stops it.
        QTRY_COMPARE(std::get<0>(seen()), (QStringList{u"first"_s, u"second"_s}));
        rows.gameFolders()->chooseNamed(u"third"_s);
        rows.gameFolders()->chooseNamed(u"last"_s);
        QCOMPARE(std::get<0>(seen()), (QStringList{u"first"_s, u"second"_s}));
        QCOMPARE(std::get<1>(seen()), 2);
        QCOMPARE(rows.status(), u"Reading the game's fonts…"_s);

        loads->mayEnd = true;
        QTRY_COMPARE(rows.status(), u"Drawn with a stand-in font: read from last."_s);
        QTRY_COMPARE(std::get<2>(seen()), 0);
        QCOMPARE(std::get<0>(seen()), (QStringList{u"first"_s, u"second"_s, u"last"_s}));
        QCOMPARE(std::get<1>(seen()), 2);
    }
};

QTEST_MAIN(TestGameFontSource)
#include "tst_game_font_source.moc"
