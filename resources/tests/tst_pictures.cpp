// Checks the pictures embedded by hueloom_resources: that every one is
// reachable under :/hueloom, decodes at its size and depth, and that the files
// whose bytes other code relies on (swatch GIFs, the .ico directory) are laid
// out exactly.

#include "forms/pictures.h"
#include "resources/pictures.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <array>

using namespace Qt::StringLiterals;
using namespace hueloom::resources;

namespace {

// The swatch digit d stands for the 8-bit level round(255 * d / 9).
constexpr std::array<int, 10> kDigitLevels{0x00, 0x1C, 0x39, 0x55, 0x71,
                                           0x8E, 0xAA, 0xC6, 0xE3, 0xFF};
// Green and blue digits of each swatch row; red is the column.
constexpr std::array<std::array<int, 2>, 9> kRowDigits{
    {{0, 0}, {3, 0}, {5, 0}, {8, 0}, {9, 9}, {6, 7}, {5, 6}, {4, 5}, {1, 4}}};

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

quint16 u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Bits per pixel stated by a BMP file's info header.
int bmpBitCount(const QByteArray& file) {
    return file.size() >= 30 && file.startsWith("BM") ? u16(file, 28) : -1;
}

struct IcoEntry {
    int width;
    int height;
    int bitCount;
    quint32 bytes;
    quint32 offset;
};

QList<IcoEntry> icoDirectory(const QByteArray& file) {
    QList<IcoEntry> entries;
    if (file.size() < 6 || u16(file, 0) != 0 || u16(file, 2) != 1)
        return entries;
    const int count = u16(file, 4);
    for (int i = 0; i < count && 6 + (i + 1) * 16 <= file.size(); ++i) {
        const qsizetype at = 6 + i * 16;
        const auto side = [](quint8 b) { return b == 0 ? 256 : int(b); };
        entries.append({side(quint8(file[at])), side(quint8(file[at + 1])), u16(file, at + 6),
                        u32(file, at + 8), u32(file, at + 12)});
    }
    return entries;
}

int rowBytes(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

QString icoPath() {
    return QStringLiteral(HUELOOM_RESOURCES_SOURCE_DIR) + u"/icon/hueloom.ico"_s;
}

} // namespace

class tst_Pictures : public QObject {
    Q_OBJECT

private slots:
    void swatchIsAFiftyEightByteSolidGif_data();
    void swatchIsAFiftyEightByteSolidGif();
    void iconPictureDecodesAtItsSize_data();
    void iconPictureDecodesAtItsSize();
    void bannerIsA256ColourBitmap();
    void programIconFileHoldsSixImages();
    void programIconImagesAgree_data();
    void programIconImagesAgree();
    void readyScaledCopiesAreThePicturesScaled();
    void pathAccessorsRejectIndexesOutOfRange();
};

void tst_Pictures::swatchIsAFiftyEightByteSolidGif_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRgb>("colour");
    for (int i = 0; i < kSwatchPictureCount; ++i) {
        const int red = i % 10;
        const auto [green, blue] = kRowDigits.at(std::size_t(i / 10));
        const QByteArray tag = QStringLiteral("swatch_%1 ^c%2%3%4")
                                   .arg(i, 2, 10, QLatin1Char('0'))
                                   .arg(red)
                                   .arg(green)
                                   .arg(blue)
                                   .toLatin1();
        QTest::newRow(tag.constData())
            << i << qRgb(kDigitLevels[red], kDigitLevels[green], kDigitLevels[blue]);
    }
}

void tst_Pictures::swatchIsAFiftyEightByteSolidGif() {
    QFETCH(int, index);
    QFETCH(QRgb, colour);
    const QString path = swatchPicturePath(index);

    const QByteArray file = readAll(path);
    QCOMPARE(file.size(), 58);
    QVERIFY(file.startsWith("GIF89a"));
    // Global table: the swatch colour, then black.
    QCOMPARE(quint8(file[10]) & 0x87, 0x80);
    QCOMPARE(qRgb(quint8(file[13]), quint8(file[14]), quint8(file[15])), colour);
    QCOMPARE(qRgb(quint8(file[16]), quint8(file[17]), quint8(file[18])), qRgb(0, 0, 0));
    // Graphic control extension with no transparent colour.
    QCOMPARE(file.mid(19, 3), QByteArray("\x21\xf9\x04", 3));
    QCOMPARE(quint8(file[22]), 0);
    QCOMPARE(file.back(), ';');

    QImageReader reader(path);
    QCOMPARE(reader.size(), QSize(20, 20));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(20, 20));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour) {
                QFAIL(qPrintable(
                    u"pixel %1,%2 is #%3"_s.arg(x).arg(y).arg(image.pixel(x, y), 8, 16)));
            }
        }
    }
}

void tst_Pictures::iconPictureDecodesAtItsSize_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("size");

    QTest::newRow("icon_0 comb") << 0 << QSize(28, 32);
    QTest::newRow("icon_1 cells") << 1 << QSize(35, 28);
    QTest::newRow("icon_2 claws") << 2 << QSize(25, 25);
    QTest::newRow("icon_3 grenade") << 3 << QSize(21, 22);
    QTest::newRow("icon_4 blades") << 4 << QSize(29, 26);
    QTest::newRow("icon_5 rocket") << 5 << QSize(31, 28);
    QTest::newRow("icon_6 chain") << 6 << QSize(32, 31);
    QTest::newRow("icon_7 trefoil") << 7 << QSize(28, 27);
    QTest::newRow("icon_8 saw blade") << 8 << QSize(27, 26);
}

// The main window shows these at start-up: 24-bit bitmaps, which Qt reads
// itself, without loading an image plugin.
void tst_Pictures::iconPictureDecodesAtItsSize() {
    QFETCH(int, index);
    QFETCH(QSize, size);
    const QString path = iconPicturePath(index);

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QCOMPARE(bmpBitCount(readAll(path)), 24);

    // Drawn on black, and something is drawn.
    QVERIFY(qGray(image.pixel(0, 0)) < 16);
    QVERIFY(qGray(image.pixel(size.width() - 1, size.height() - 1)) < 16);
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 64 ? 1 : 0;
    }
    QVERIFY2(lit * 8 > size.width() * size.height(), qPrintable(u"%1 lit pixels"_s.arg(lit)));
}

void tst_Pictures::bannerIsA256ColourBitmap() {
    const QByteArray file = readAll(bannerPath());
    QCOMPARE(bmpBitCount(file), 8);

    QImageReader reader(bannerPath());
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(1167, 233));
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY(image.colorCount() <= 256);
    QVERIFY(!image.hasAlphaChannel());
}

void tst_Pictures::programIconFileHoldsSixImages() {
    const QByteArray file = readAll(icoPath());
    QVERIFY(!file.isEmpty());
    const QList<IcoEntry> entries = icoDirectory(file);

    QSet<QString> found;
    for (const IcoEntry& e : entries) {
        const QString name = u"%1x%2@%3"_s.arg(e.width).arg(e.height).arg(e.bitCount);
        found.insert(name);
        QVERIFY2(quint64(e.offset) + e.bytes <= quint64(file.size()), qPrintable(name));

        // The image's own header agrees with its directory entry; an icon
        // image states the height of its colour rows and mask rows together.
        const qsizetype at = e.offset;
        QCOMPARE(u32(file, at), 40u);
        QCOMPARE(int(qint32(u32(file, at + 4))), e.width);
        QCOMPARE(int(qint32(u32(file, at + 8))), 2 * e.height);
        QCOMPARE(int(u16(file, at + 14)), e.bitCount);
        QCOMPARE(u32(file, at + 16), 0u);

        const quint32 colours = u32(file, at + 32);
        const quint32 tableEntries = e.bitCount == 8 ? (colours == 0 ? 256 : colours) : 0;
        QVERIFY2(tableEntries <= 256, qPrintable(name));
        const quint32 expected = 40 + tableEntries * 4 +
                                 quint32(rowBytes(e.width, e.bitCount) * e.height) +
                                 quint32(rowBytes(e.width, 1) * e.height);
        QVERIFY2(e.bytes == expected,
                 qPrintable(u"%1: %2 bytes, expected %3"_s.arg(name).arg(e.bytes).arg(expected)));
    }
    const QSet<QString> wanted{u"48x48@8"_s,  u"32x32@8"_s,  u"16x16@8"_s,
                               u"48x48@32"_s, u"32x32@32"_s, u"16x16@32"_s};
    QCOMPARE(entries.size(), 6);
    QCOMPARE(found, wanted);
}

void tst_Pictures::programIconImagesAgree_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("windowIconPath");
    const QStringList paths = programIconPaths();
    QCOMPARE(paths.size(), 3);
    QTest::newRow("16") << 16 << paths.at(0);
    QTest::newRow("32") << 32 << paths.at(1);
    QTest::newRow("48") << 48 << paths.at(2);
}

// The window icon (a 32-bit bitmap with alpha, which Qt reads without
// libpng), the PNG the desktop's icon theme is given, the 32-bit .ico image
// and the 256-colour .ico image of one size show the same picture with the
// same transparent background.
void tst_Pictures::programIconImagesAgree() {
    QFETCH(int, side);
    QFETCH(QString, windowIconPath);

    QCOMPARE(bmpBitCount(readAll(windowIconPath)), 32);
    QImageReader windowIcon(windowIconPath, "bmp");
    const QImage png = windowIcon.read();
    QVERIFY2(!png.isNull(), qPrintable(windowIconPath + u": "_s + windowIcon.errorString()));
    QCOMPARE(png.format(), QImage::Format_ARGB32);
    QCOMPARE(png.size(), QSize(side, side));
    const QString themePath =
        QStringLiteral(HUELOOM_RESOURCES_SOURCE_DIR) + u"/icon/hueloom_%1.png"_s.arg(side);
    QCOMPARE(QImage(themePath).convertToFormat(QImage::Format_ARGB32), png);
    // Clear below the V and between the horns; solid in the middle.
    QCOMPARE(qAlpha(png.pixel(0, side - 1)), 0);
    QCOMPARE(qAlpha(png.pixel(side / 2, 0)), 0);
    QCOMPARE(qAlpha(png.pixel(side / 2, side / 2)), 255);

    const QList<IcoEntry> entries = icoDirectory(readAll(icoPath()));
    QImageReader ico(icoPath(), "ico");
    QCOMPARE(ico.imageCount(), int(entries.size()));
    int checked = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].width != side)
            continue;
        QVERIFY(ico.jumpToImage(i));
        // The ICO reader returns premultiplied pixels; taking the alpha back
        // out rounds differently by processor (Qt's SIMD paths), so the 32-bit
        // image is compared premultiplied.
        const QImage read = ico.read();
        const QImage premultiplied = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage image = read.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), png.size());
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb want = png.pixel(x, y);
                const QRgb got = image.pixel(x, y);
                const QString where = u"%1 bits, pixel %2,%3: #%4 vs #%5"_s.arg(entries[i].bitCount)
                                          .arg(x)
                                          .arg(y)
                                          .arg(got, 8, 16, QLatin1Char('0'))
                                          .arg(want, 8, 16, QLatin1Char('0'));
                if (entries[i].bitCount == 32) {
                    QVERIFY2(premultiplied.pixel(x, y) == qPremultiply(want), qPrintable(where));
                    continue;
                }
                // 256 colours: the mask keeps what is more than half covered.
                QVERIFY2((qAlpha(got) == 255) == (qAlpha(want) >= 128), qPrintable(where));
                if (qAlpha(got) == 255) {
                    const int off = std::max({std::abs(qRed(got) - qRed(want)),
                                              std::abs(qGreen(got) - qGreen(want)),
                                              std::abs(qBlue(got) - qBlue(want))});
                    QVERIFY2(off <= 24, qPrintable(where));
                }
            }
        }
        ++checked;
    }
    QCOMPARE(checked, 2);
}

// Every copy stored already scaled ("name@WxH.suffix") is its picture as
// a picture control scales it to that size, pixel for pixel: shown instead
// of the scaling, it must not show anything else.
void tst_Pictures::readyScaledCopiesAreThePicturesScaled() {
    static const QRegularExpression named(u"^(.*)@(\\d+)x(\\d+)(\\.[^./]+)$"_s);
    QStringList checked;
    QDirIterator files(u":/hueloom"_s, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QRegularExpressionMatch match = named.match(path);
        if (!match.hasMatch())
            continue;
        const QSize size(match.captured(2).toInt(), match.captured(3).toInt());
        const QString picturePath = match.captured(1) + match.captured(4);
        QCOMPARE(hueloom::forms::readyScaledPath(picturePath, size), path);
        const QImage picture(picturePath);
        QVERIFY2(!picture.isNull(), qPrintable(picturePath));
        const QImage scaled = hueloom::forms::scaledAsALabelScales(picture, size);
        const QImage copy = QImage(path).convertToFormat(scaled.format());
        QCOMPARE(copy.size(), size);
        QVERIFY2(copy == scaled, qPrintable(path));
        checked.append(path);
    }
    QCOMPARE(checked, QStringList{u":/hueloom/banner@311x62.bmp"_s});
}

void tst_Pictures::pathAccessorsRejectIndexesOutOfRange() {
    QVERIFY(iconPicturePath(-1).isEmpty());
    QVERIFY(iconPicturePath(kIconPictureCount).isEmpty());
    QVERIFY(swatchPicturePath(-1).isEmpty());
    QVERIFY(swatchPicturePath(kSwatchPictureCount).isEmpty());
}

QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
