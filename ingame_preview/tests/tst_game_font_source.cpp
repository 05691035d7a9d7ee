// The preview's font source reads on a thread of its own, and letting go of
// it (closing the preview, ending the program) never waits for that thread.

#include "ingame_preview/game_font_source.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using hueloom::ingame_preview::GameFontSource;
using hueloom::ingame_preview::PlaceFonts;

class TestGameFontSource : public QObject {
    Q_OBJECT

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
    // it to stop, and drops what it gives.
    void destroyingNeverWaitsForTheLoader() {
        // Plain flags the loader polls, so that nothing but the source's
        // own stop can end its wait.
        std::atomic<bool> entered = false;
        std::atomic<bool> stopped = false;
        auto source = std::make_unique<GameFontSource>([&](std::stop_token stop) {
            entered = true;
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
            return std::shared_ptr<const PlaceFonts>();
        });
        source->start();
        QTRY_VERIFY(entered.load());

        source.reset(); // a wait here would never end: nothing else stops the loader
        QTRY_VERIFY(stopped.load());
        QCoreApplication::processEvents(); // nothing is delivered to the source gone
    }
};

QTEST_MAIN(TestGameFontSource)
#include "tst_game_font_source.moc"
