#pragma once

// Pictures read on a worker thread while the caller gets on with work that
// needs nothing of them: the window's widgets, the font system's start.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <future>
#include <vector>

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

    // The pictures in the order asked for; waits for the worker. Once only.
    std::vector<ReadPicture> take();

private:
    struct Decoded {
        QImage picture;
        QImage scaled;
    };
    std::future<std::vector<Decoded>> m_pictures;
};

} // namespace hueloom::forms
