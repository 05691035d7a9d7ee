#pragma once

// Where the preview's places get their fonts: the player's installation,
// read on a thread of its own so that nothing waits for it. Until it has
// been read, and when it cannot be, the places use the stand-in.

#include "place_picture.h"

#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace hueloom::ingame_preview {

// Reads the fonts now, on the calling thread, from the folder (a q4base or
// the folder above it); the stand-in, with the reason, when that fails.
std::shared_ptr<const PlaceFonts> loadPlaceFonts(const QString& folder);

class GameFontSource : public QObject {
    Q_OBJECT
public:
    explicit GameFontSource(const QString& folder, QObject* parent = nullptr);
    ~GameFontSource() override;

    // Starts reading, once; returns at once.
    void start();
    bool isLoading() const;
    // The stand-in until the installation's fonts have been read.
    std::shared_ptr<const PlaceFonts> fonts() const { return m_fonts; }

signals:
    void fontsChanged();

private:
    QString m_folder;
    std::shared_ptr<const PlaceFonts> m_fonts;
    QThread* m_thread = nullptr;
    bool m_loading = false;
};

} // namespace hueloom::ingame_preview
