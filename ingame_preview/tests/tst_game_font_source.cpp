// The preview's font source reads on a thread of its own, and letting go of
// it (closing the preview, ending the program) never waits for that thread.

#include "ingame_preview/game_font_source.h"

#include <QSignalSpy>
#include <QTest>

#include <condition_variable>
#include <future>
#include <mutex>

using namespace Qt::StringLiterals;
using hueloom::ingame_preview::GameFontSource;
using hueloom::ingame_preview::PlaceFonts;

class TestGameFontSource : public QObject {
    Q_OBJECT

private slots:
    void loadedFontsReplaceTheStandIn() {
        GameFontSource source(
            [](std::stop_token) { return PlaceFonts::standIn(u"from the loader"_s); });
        QVERIFY(!source.isLoading());
        QCOMPARE(source.fonts()->reason(), u"the game's fonts are not read yet"_s);
        QSignalSpy changed(&source, &GameFontSource::fontsChanged);
        source.start();
        QVERIFY(source.isLoading());
        source.start(); // once only
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(!source.isLoading());
        QCOMPARE(source.fonts()->reason(), u"from the loader"_s);
    }

    // A loader held up until it is told to stop, as one reading a disk that
    // hangs or a hostile file: destroying the source returns at once, tells
    // it to stop, and drops what it gives.
    void destroyingNeverWaitsForTheLoader() {
        std::promise<void> entered;
        std::promise<bool> stopped;
        auto source = std::make_unique<GameFontSource>([&](std::stop_token stop) {
            entered.set_value();
            std::mutex lock;
            std::condition_variable_any wake;
            std::unique_lock held(lock);
            wake.wait(held, stop, [] { return false; });
            stopped.set_value(stop.stop_requested());
            return PlaceFonts::standIn(u"too late"_s);
        });
        source->start();
        entered.get_future().get();

        source.reset(); // a wait here would never end: nothing else stops the loader
        QVERIFY(stopped.get_future().get());
        QCoreApplication::processEvents(); // nothing is delivered to the source gone
    }
};

QTEST_MAIN(TestGameFontSource)
#include "tst_game_font_source.moc"
