// Draws every picture the program ships and writes them under the folder
// given on the command line (normally resources/ itself):
//   icon/hueloom.ico, icon/hueloom_{16,32,48}.png and .bmp, banner.bmp and
//   its copy scaled to the main window's box (banner@311x62.bmp),
//   icons/icon_0.bmp .. icon_8.bmp, icons/w09.png,
//   swatches/swatch_00.gif .. swatch_89.gif

#include "banner.h"
#include "button_icons.h"
#include "dib_files.h"
#include "palette.h"
#include "program_icon.h"
#include "swatch_gif.h"

#include "forms/design.h"
#include "forms/pictures.h"
#include "main_window/main_window_design.h"
#include "resources/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;
using namespace hueloom::resources::generator;

namespace {

constexpr int kJpegQuality = 95;
constexpr std::array kProgramIconSizes{48, 32, 16};

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        err() << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    return true;
}

bool writeImage(const QString& path, const QImage& image, int quality = -1) {
    QImageWriter writer(path);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        err() << path << ": " << writer.errorString() << Qt::endl;
        return false;
    }
    return true;
}

bool writeProgramIcon(const QDir& out) {
    std::vector<IconImage> images;
    for (const int bits : {8, 32}) {
        for (const int size : kProgramIconSizes)
            images.push_back({programIcon(size), bits});
    }
    bool ok = writeBytes(out.filePath(u"icon/hueloom.ico"_s), icoFile(images));
    for (const int size : kProgramIconSizes) {
        // The PNGs for the desktop's icon theme; the same pictures as
        // bitmaps for the window icon, which reads them without libpng.
        ok = writeImage(out.filePath(u"icon/hueloom_%1.png"_s.arg(size)), programIcon(size)) && ok;
        ok = writeBytes(out.filePath(u"icon/hueloom_%1.bmp"_s.arg(size)),
                        bmpFile(programIcon(size))) &&
             ok;
    }
    return ok;
}

bool writeBanner(const QDir& out) {
    const QImage picture = bannerPicture();
    const QList<QRgb> palette = medianCutPalette(picture, 256, {}, PixelFilter::All);
    const QByteArray banner = bmpFile(toIndexed8(picture, palette, Dither::FloydSteinberg));
    bool ok = writeBytes(out.filePath(u"banner.bmp"_s), banner);
    // The copy the main window opens with, scaled from the file as stored,
    // as the window would scale it.
    const QImage stored = QImage::fromData(banner, "bmp");
    for (const hueloom::forms::ControlDesign& control :
         hueloom::main_window::mainWindowDesign().controls) {
        if (QString::fromUtf8(control.picture) != hueloom::resources::bannerPath())
            continue;
        const QSize box(hueloom::forms::twipsToPixels(control.width),
                        hueloom::forms::twipsToPixels(control.height));
        const QString name = hueloom::forms::readyScaledPath(u"banner.bmp"_s, box);
        ok = writeBytes(out.filePath(name),
                        bmpFile(hueloom::forms::scaledAsALabelScales(stored, box))) &&
             ok;
    }
    return ok;
}

// The picture as a JPEG at the quality the icons were first published at
// shows it. Stored as a bitmap, it reads without Qt's image plugins, which
// the program then never loads at start-up.
QImage throughJpeg(const QImage& picture) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(picture)) {
        err() << "jpeg: " << writer.errorString() << Qt::endl;
        return {};
    }
    return QImage::fromData(buffer.data(), "jpeg").convertToFormat(QImage::Format_RGB32);
}

bool writeButtonIcons(const QDir& out) {
    bool ok = true;
    for (const ButtonIcon& icon : buttonIcons()) {
        const QString path = out.filePath(u"icons/"_s + icon.fileName);
        const QImage picture = icon.jpegLook ? throughJpeg(icon.picture) : icon.picture;
        ok = !picture.isNull() && writeBytes(path, bmpFile(picture)) && ok;
    }
    const ButtonIcon game = gameIcon();
    return writeImage(out.filePath(u"icons/"_s + game.fileName), game.picture, -1) && ok;
}

bool writeSwatches(const QDir& out) {
    bool ok = true;
    for (int i = 0; i < kSwatchCount; ++i) {
        const QString path =
            out.filePath(u"swatches/swatch_%1.gif"_s.arg(i, 2, 10, QLatin1Char('0')));
        ok = writeBytes(path, swatchGif(swatchColour(i))) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // Text is drawn with QPainter, which needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        err() << "usage: " << arguments.value(0) << " OUTPUT_FOLDER" << Qt::endl;
        return 2;
    }
    QDir out(arguments.at(1));
    for (const QString& folder : {u"icon"_s, u"icons"_s, u"swatches"_s}) {
        if (!out.mkpath(folder)) {
            err() << "cannot create " << out.filePath(folder) << Qt::endl;
            return 1;
        }
    }

    const bool ok =
        writeProgramIcon(out) & writeBanner(out) & writeButtonIcons(out) & writeSwatches(out);
    return ok ? 0 : 1;
}
