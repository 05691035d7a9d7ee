#pragma once

// Pictures read on a worker thread while the caller gets on with work that
// needs nothing of them: the window's widgets, the font system's start.

#include <QPixmap>
#include <QStringList>

#include <future>
#include <vector>

class QImage;

namespace hueloom::forms {

class PictureReader {
public:
    explicit PictureReader(const QStringList& paths);

    // The pictures in the order of the paths, a null pixmap for one that
    // cannot be read; waits for the worker. Once only.
    std::vector<QPixmap> take();

private:
    std::future<std::vector<QImage>> m_images;
};

} // namespace hueloom::forms
