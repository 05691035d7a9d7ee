#include "pictures.h"

using namespace Qt::StringLiterals;

namespace hueloom::resources {

QString iconPicturePath(int index) {
    if (index < 0 || index >= kIconPictureCount)
        return {};
    return u":/hueloom/icons/icon_%1.bmp"_s.arg(index);
}

QString swatchPicturePath(int index) {
    if (index < 0 || index >= kSwatchPictureCount)
        return {};
    return u":/hueloom/swatches/swatch_%1.gif"_s.arg(index, 2, 10, QLatin1Char('0'));
}

QString bannerPath() {
    return u":/hueloom/banner.bmp"_s;
}

QString gameIconPath(int weapon) {
    return weapon == 9 ? u":/hueloom/icons/w09.png"_s : QString();
}

QStringList programIconPaths() {
    return {u":/hueloom/icon/hueloom_16.bmp"_s, u":/hueloom/icon/hueloom_32.bmp"_s,
            u":/hueloom/icon/hueloom_48.bmp"_s};
}

} // namespace hueloom::resources
