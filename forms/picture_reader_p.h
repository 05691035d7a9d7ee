#pragma once

// Pictures read on a worker thread while the caller gets on with work that
// needs nothing of them: the font system's start, the window's widgets.

#include "pictures.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace hueloom::forms {

struct WindowDesign;

struct PictureRequest {
    QString path;
    // Where given, the picture smooth-scaled to this many device pixels too,
    // as QLabel scales a picture it stretches over its box.
    QSize scaledSize;
};

struct ReadPicture {
    // In the format a pixmap keeps it in; null for one that cannot be read,
    // and where a scaled size was asked for, which is all that is kept.
    QImage picture;
    QImage scaled;
};

// Batches of pictures read one after the other by one worker; each batch
// can be taken as soon as it is read, while the next is still being read.
class PictureReader {
public:
    explicit PictureReader(std::vector<std::vector<PictureRequest>> batches);
    explicit PictureReader(std::vector<PictureRequest> requests);
    // Waits for the worker when pictures were never taken.
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // The batch's pictures in the order asked for; waits until that batch
    // is read. Once per batch.
    std::vector<ReadPicture> take(std::size_t batch = 0);

private:
    std::vector<std::future<std::vector<ReadPicture>>> m_batches;
};

// The pictures the window's controls show, in the order of its controls; a
// picture control's scaled to its box too, at the pixel ratio of the screen
// the window opens on.
std::vector<PictureRequest> pictureRequests(const WindowDesign& design);

// The picture in the format its file's suffix names; null when it cannot
// be read.
QImage readPicture(const QString& path);

// The picture as a pixmap keeps it: 32 bits a pixel, premultiplied where it
// has an alpha channel. What QLabel scales, and what a pixmap copies as is.
QImage inPixmapFormat(QImage picture);

// Pictures being read ahead for a window that is yet to be built, by its
// design: one batch of a reader that may hold others. Taken once, when the
// window is built, which takes the pictures once it has made its widgets.
struct PicturesAhead {
    std::shared_ptr<PictureReader> reader;
    std::size_t batch = 0;
};
void keepReadAhead(const WindowDesign& design, PicturesAhead pictures);
std::optional<PicturesAhead> takeReadAhead(const WindowDesign& design);

} // namespace hueloom::forms
