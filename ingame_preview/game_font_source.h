#pragma once

// Where the preview's places get their fonts: the player's installation,
// read on a thread of its own so that nothing waits for it. It hands over
// the fonts read, or the stand-in with the reason when they cannot be; the
// places draw with their own stand-in until then.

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
// reading.
std::shared_ptr<const PlaceFonts> loadPlaceFonts(const QString& folder, std::stop_token stop = {});

// What reads a folder's fonts on the loading thread: loadPlaceFonts, or a
// test's own.
using FontReader =
    std::function<std::shared_ptr<const PlaceFonts>(const QString& folder, std::stop_token stop)>;

class GameFontSource : public QObject {
    Q_OBJECT
public:
    // What reads the fonts, on the loading thread; it should give up soon
    // once a stop is requested. Its result is dropped then.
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
