#pragma once

// Pictures read on a worker thread while the caller gets on with work that
// needs nothing of them: the window's widgets, the font system's start.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace hueloom::forms {

struct PictureRequest {
    QString path;
    // Where given, the picture smooth-scaled to this many device pixels too,
    // as QLabel scales a picture it stretches over its box.
    QSize scaledSize;
};

struct ReadPicture {
    QPixmap picture; // null for one that cannot be read
    QImage scaled;
};

class PictureReader {
public:
    explicit PictureReader(std::vector<PictureRequest> requests);
    // Waits for the worker when the pictures were never taken.
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // The pictures in the order asked for; waits for the worker. Once only.
    std::vector<ReadPicture> take();

private:
    struct Decoded {
        QImage picture;
        QImage scaled;
    };
    // Written by the worker under the lock, read under it once the worker
    // has finished: the lock, not Qt's wait, orders the two for the thread
    // checker.
    std::mutex m_lock;
    std::vector<Decoded> m_decoded;
    std::unique_ptr<QThread> m_worker;
};

} // namespace hueloom::forms
