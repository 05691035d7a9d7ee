#pragma once

// Where the preview's places get their fonts: the player's installation,
// read on a thread of its own so that nothing waits for it. It hands over
// the fonts read, or the stand-in with the reason when they cannot be; the
// places draw with their own stand-in until then.

#include "game_fonts/installation.h"
#include "place_picture.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace hueloom::ingame_preview {

// Reads the fonts now, on the calling thread, from the folder (a q4base or
// the folder above it, that holds the game's archives); the stand-in, with
// the reason, when that fails. A stop requested before it starts skips the
// reading, and one requested while it reads ends it within a step of every
// reader (the stand-in then says it was stopped). The clock, steady_clock's
// when empty, is the load's.
std::shared_ptr<const PlaceFonts> loadPlaceFonts(const QString& folder, std::stop_token stop = {},
                                                 game_fonts::LoadClock clock = {});

// The loading threads are the program's, shared by every source: at most one
// more than a source reading needs, so that one told to stop can end while
// the next one reads. A load started while both are busy waits for one of
// them, and one stopped while it waits never starts.
inline constexpr int kMostLoadingThreads = 2;

// What reads a folder's fonts on the loading thread: loadPlaceFonts, or a
// test's own.
using FontReader =
    std::function<std::shared_ptr<const PlaceFonts>(const QString& folder, std::stop_token stop)>;

class GameFontSource : public QObject {
    Q_OBJECT
public:
    // What reads the fonts, on a loading thread; once a stop is requested it
    // ends within a step, as loadPlaceFonts does, and its result is dropped.
    using Loader = std::function<std::shared_ptr<const PlaceFonts>(std::stop_token)>;

    explicit GameFontSource(const QString& folder, QObject* parent = nullptr);
    // Reads with the loader given instead (tests).
    explicit GameFontSource(Loader loader, QObject* parent = nullptr);
    // Asks the loader to stop and returns at once: a load held up (a disk
    // that hangs, a hostile file) never holds up closing the preview or
    // ending the program.
    ~GameFontSource() override;

    // Starts reading, once; returns at once.
    void start();
    bool isLoading() const;

signals:
    // The reading is done: the installation's fonts, or the stand-in and
    // why; nullptr when the loader gave nothing.
    void fontsRead(std::shared_ptr<const PlaceFonts> fonts);

private:
    struct Load;
    // Called by the loading thread, through Qt's own queued call, once its
    // result waits under the load's lock.
    void takeFonts();

    Loader m_loader;
    std::shared_ptr<Load> m_load;
    bool m_loading = false;
};

} // namespace hueloom::ingame_preview
