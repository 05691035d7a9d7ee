#include "jobs_p.h"

#include "command_line.h"
#include "files/file_ops.h"
#include "ingame_preview/name_picture.h"
#include "place_render.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>
#include <QtMath>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace hueloom::app {

using namespace Qt::StringLiterals;

namespace {

// Writes the picture's bytes to standard output, which takes them as they
// are (on Windows it would otherwise turn each line feed into CR LF).
bool writeToStandardOutput(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    std::fflush(stdout);
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
               std::size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

} // namespace

int render(const QString& name, const QString& file, const QString& scaleText,
           const std::optional<std::pair<QString, QString>>& placeAndGame, QTextStream& err) {
    bool number = false;
    const int scale = scaleText.toInt(&number);
    if (!number || scale < 1 || scale > 8)
        return usageError(
            err, u"--scale takes a whole number from 1 to 8, not \"%1\"."_s.arg(scaleText));
    QImage image;
    if (placeAndGame) {
        // The game's canvas at the scale asked, one for each place: bounded
        // by the scale alone.
        const std::optional<QImage> places =
            renderPlacePicture(name, scale, placeAndGame->first, placeAndGame->second, err);
        if (!places)
            return kExitUsage;
        image = *places;
    } else {
        const ingame_preview::NamePicture picture(name);
        const QSizeF size = picture.size() * scale;
        if (!ingame_preview::withinPictureBound(size))
            return failure(err, u"the picture would be %1 × %2 pixels; the most drawn is %3 "
                                u"pixels on a side and %4 Mi pixels in all. Try a shorter name "
                                u"or a smaller --scale."_s.arg(qCeil(size.width()))
                                    .arg(qCeil(size.height()))
                                    .arg(ingame_preview::kMaxPictureSide)
                                    .arg(ingame_preview::kMaxPicturePixels / (1024 * 1024)));
        image = ingame_preview::renderNamePicture(picture, scale);
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return failure(err, u"cannot make the picture: %1"_s.arg(writer.errorString()));
    if (file == u"-") {
        if (!writeToStandardOutput(png))
            return failure(err, u"cannot write to standard output: %1"_s.arg(
                                    QString::fromLocal8Bit(std::strerror(errno))));
        return kExitOk;
    }
    const files::FileResult written = files::replaceWithData(png, file);
    if (!written.ok())
        return failure(err, u"cannot write %1: %2"_s.arg(file, written.reason));
    return kExitOk;
}

} // namespace hueloom::app
