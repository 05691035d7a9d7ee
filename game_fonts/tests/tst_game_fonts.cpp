// The installation reader on small installations made here: archives in
// the game's order, loose files, the player's language, and every kind of
// broken file, each of which must give a reason and never a crash or hang.

#include "game_fonts/game_files.h"
#include "game_fonts/installation.h"
#include "game_fonts/tga.h"
#include "synthetic_game_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace hueloom::game_fonts;
using namespace hueloom::game_fonts::synthetic;
using namespace Qt::StringLiterals;

namespace {

BlockFont blocks(int width, int pointSize = 12) {
    BlockFont font;
    font.defaultWidth = width;
    font.pointSize = pointSize;
    return font;
}

// An installation whose lowpixel and profont are blocks of the width.
Entries bothFonts(int width) {
    Entries entries = fontFiles(blocks(width));
    entries += fontFiles(blocks(width), u"profont"_s);
    entries += fontFiles(blocks(width, 24));
    return entries;
}

float widthOfA(const Installation& installation, float scale = 0.25f) {
    const FontFace* face = installation.face(u"lowpixel"_s, scale);
    return face ? face->metrics.glyphs['A'].width : -1;
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray withFloat(QByteArray fontdat, int index, float value) {
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, fontdat.data() + 4 * index);
    return fontdat;
}

} // namespace

class TestGameFonts : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;
    int m_count = 0;
    // A fresh game folder holding q4base.
    QString newGame() {
        const QString folder = m_temporary.filePath(u"game%1"_s.arg(++m_count));
        QDir().mkpath(folder + u"/q4base"_s);
        return folder;
    }
    QString q4base(const QString& game) { return game + u"/q4base"_s; }

private slots:
    void loadsFromOneArchive() {
        const QString game = newGame();
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, bothFonts(5)));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(installation->q4base, QDir(q4base(game)).absolutePath());
        QCOMPARE(installation->language, u"english"_s);
        QCOMPARE(widthOfA(*installation), 5.0f);
        const FontFace* face = installation->face(u"lowpixel"_s, 0.25f);
        QCOMPARE(face->pointSize, 12);
        QCOMPARE(face->alpha.format(), QImage::Format_Alpha8);
        QCOMPARE(face->alpha.size(), QSize(256, 256));
        // 'A' is byte 65: the cell at column 1, row 4.
        QCOMPARE(qAlpha(face->alpha.pixel(16, 64)), 255);
        QCOMPARE(qAlpha(face->alpha.pixel(16 + 5, 64)), 0);
        QVERIFY(face->origin.contains(u"pak001.pk4"_s));
        // The frag notice's scale takes the 24-point size.
        QCOMPARE(installation->face(u"lowpixel"_s, 0.36f)->pointSize, 24);
        QCOMPARE(installation->face(u"lowpixel"_s, 0.36f)->unit(0.36f), 0.36f * 48 / 24);
    }

    void laterArchiveOverridesEarlier() {
        const QString game = newGame();
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, bothFonts(3)));
        // Alphabetical ignoring case: "PAK002" after "pak001", "zpak" last.
        QVERIFY(writeArchive(q4base(game) + u"/zpak.pk4"_s, fontFiles(blocks(6))));
        QVERIFY(writeArchive(q4base(game) + u"/PAK002.pk4"_s, fontFiles(blocks(5)), false));
        GameFiles files(game);
        QCOMPARE(files.archives(), (QStringList{u"pak001.pk4"_s, u"PAK002.pk4"_s, u"zpak.pk4"_s}));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(widthOfA(*installation), 6.0f);
        QVERIFY(installation->face(u"lowpixel"_s, 0.25f)->origin.contains(u"zpak.pk4"_s));
        // The 24-point size only the first archive has.
        QCOMPARE(widthOfA(*installation, 0.36f), 3.0f);
    }

    void looseFileOverridesEveryArchive() {
        const QString game = newGame();
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, bothFonts(3)));
        QVERIFY(writeArchive(q4base(game) + u"/pak002.pk4"_s, fontFiles(blocks(5))));
        QVERIFY(writeLoose(q4base(game), fontFiles(blocks(7))));
        const auto installation = loadInstallation(q4base(game), placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(widthOfA(*installation), 7.0f);
        QVERIFY(installation->face(u"lowpixel"_s, 0.25f)->origin.contains(u"loose"_s));
    }

    void languageFromTheConfig() {
        const QString game = newGame();
        Entries entries = bothFonts(3);
        entries += fontFiles(blocks(8), u"lowpixel"_s, u"russian"_s);
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, entries));
        writeFile(q4base(game) + u"/Quake4Config.cfg"_s, "seta sys_lang \"french\"\n");
        QCOMPARE(loadInstallation(game, placeFontNeeds())->language, u"english"_s);
        // autoexec.cfg is read after Quake4Config.cfg and wins.
        writeFile(q4base(game) + u"/autoexec.cfg"_s, "seta sys_lang russian\n");
        const auto installation = loadInstallation(game, placeFontNeeds());
        QCOMPARE(installation->language, u"russian"_s);
        QCOMPARE(widthOfA(*installation), 8.0f);
        // A size the language lacks comes from english.
        QCOMPARE(widthOfA(*installation, 0.36f), 3.0f);
        QCOMPARE(fontLanguage(u"German"_s), u"english"_s);
        QCOMPARE(fontLanguage(u"../x"_s), u"english"_s);
    }

    void missingSizeFromAnother() {
        const QString game = newGame();
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s,
                             fontFiles(blocks(4)) + fontFiles(blocks(4), u"profont"_s)));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(installation->face(u"lowpixel"_s, 0.36f)->pointSize, 12);
        QCOMPARE(installation->face(u"lowpixel"_s, 0.9f)->pointSize, 12);
    }

    void noInstallation() {
        const auto missing = loadInstallation(m_temporary.filePath(u"nowhere"_s), placeFontNeeds());
        QVERIFY(!missing->usable());
        QVERIFY(missing->failure.contains(u"not a folder"_s));
        const QString game = newGame();
        const auto empty = loadInstallation(game, placeFontNeeds());
        QVERIFY(!empty->usable());
        QVERIFY2(empty->failure.contains(u"lowpixel_12.fontdat: in no archive"_s),
                 qPrintable(empty->failure));
    }

    void brokenFontFiles_data() {
        QTest::addColumn<QByteArray>("fontdat");
        QTest::addColumn<QString>("reason");
        const QByteArray good = blocks(4).fontdat();
        QTest::newRow("short") << good.left(9000) << u"9000 bytes, not the 9236"_s;
        QTest::newRow("long") << good + "x" << u"not the 9236 bytes"_s;
        QTest::newRow("NaN") << withFloat(good, 65 * 9 + 2, std::numeric_limits<float>::quiet_NaN())
                             << u"glyph 65 (\u201CA\u201D) has a value that is not a number"_s;
        QTest::newRow("infinite") << withFloat(good, 9, std::numeric_limits<float>::infinity())
                                  << u"not a number"_s;
        QTest::newRow("huge") << withFloat(good, 66 * 9, 1e30f) << u"beyond any font's"_s;
        QTest::newRow("off the page") << withFloat(good, 67 * 9 + 7, 1.5f)
                                      << u"glyph 67 (\u201CC\u201D) has corners off the page"_s;
        QTest::newRow("point size") << withFloat(good, 256 * 9, 0) << u"a point size of 0"_s;
    }

    void brokenFontFiles() {
        QFETCH(QByteArray, fontdat);
        QFETCH(QString, reason);
        const QString game = newGame();
        Entries entries = bothFonts(4);
        entries[0].second = fontdat; // lowpixel_12.fontdat
        entries.removeAt(5);         // no 24-point size to stand in
        entries.removeAt(4);
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, entries));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY(!installation->usable());
        QVERIFY2(installation->failure.contains(reason), qPrintable(installation->failure));
        QVERIFY(installation->failure.startsWith(
            u"font lowpixel: fonts/english/lowpixel_12.fontdat (pak001.pk4)"_s));
        QVERIFY(!installation->failure.contains(u'\n'));
    }

    void brokenPages_data() {
        QTest::addColumn<QByteArray>("tga");
        QTest::addColumn<QString>("reason");
        const QByteArray good = blocks(4).tga();
        QByteArray wide = good;
        wide[12] = char(0xff);
        wide[13] = char(0xff);
        QByteArray empty = good;
        empty[14] = 0;
        empty[15] = 0;
        QByteArray colourMapped = good;
        colourMapped[2] = 1;
        QTest::newRow("impossible width") << wide << u"impossible dimensions 65535 × 256"_s;
        QTest::newRow("no height") << empty << u"impossible dimensions 256 × 0"_s;
        QTest::newRow("cut short") << good.left(1000) << u"cut short"_s;
        QTest::newRow("run length cut short") << blocks(4).tga(true).left(500) << u"cut short"_s;
        QTest::newRow("header only") << good.left(10) << u"shorter than its header"_s;
        QTest::newRow("colour mapped") << colourMapped << u"of type 1"_s;
        // A few bytes of run-length header claim a picture; its size alone
        // is refused, before a pixel is decoded.
        const auto claiming = [&](int width, int height) {
            QByteArray header = blocks(4).tga(true).left(18);
            qToLittleEndian<quint16>(quint16(width), header.data() + 12);
            qToLittleEndian<quint16>(quint16(height), header.data() + 14);
            return header + QByteArray("\xff\0\0\0\xff", 5);
        };
        QTest::newRow("run length claiming 8192 × 8192")
            << claiming(8192, 8192) << u"8192 × 8192, more pixels than the 16777216"_s;
        QTest::newRow("one row over the pixel budget")
            << claiming(4096, 4097) << u"4096 × 4097, more pixels than"_s;
        QTest::newRow("run length too short for its size")
            << claiming(4096, 4096)
            << u"4096 × 4096 needs at least 655360 bytes of runs, it has 5"_s;
    }

    void brokenPages() {
        QFETCH(QByteArray, tga);
        QFETCH(QString, reason);
        const QString game = newGame();
        Entries entries = fontFiles(blocks(4));
        entries[1].second = tga;
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, entries));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY(!installation->usable());
        QVERIFY2(installation->failure.contains(reason), qPrintable(installation->failure));
        QVERIFY(installation->failure.contains(u"lowpixel_12.tga (pak001.pk4)"_s));
    }

    void truncatedArchive() {
        const QString game = newGame();
        const QString path = q4base(game) + u"/pak001.pk4"_s;
        QVERIFY(writeArchive(path, bothFonts(4)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
        file.close();
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY(!installation->usable());
        QVERIFY2(installation->problems.join(u'\n').contains(
                     u"pak001.pk4: not a ZIP archive, or cut short or damaged"_s),
                 qPrintable(installation->problems.join(u'\n')));
        // An earlier good archive still serves.
        QVERIFY(writeArchive(q4base(game) + u"/pak000.pk4"_s, bothFonts(3)));
        const auto second = loadInstallation(game, placeFontNeeds());
        QVERIFY2(second->usable(), qPrintable(second->failure));
        QCOMPARE(widthOfA(*second), 3.0f);
    }

    // Bytes before an archive (as in a self-extracting one) move every entry
    // away from where the directory says it is. With exactly one directory
    // entry's length of them, the directory's places hold the entry before
    // each one: each name must still go with its own file.
    void bytesBeforeTheArchive() {
        const QString game = newGame();
        const QString path = q4base(game) + u"/pak001.pk4"_s;
        QVERIFY(writeArchive(path, bothFonts(4)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype first = bytes.indexOf("PK\x01\x02");
        const qsizetype second = bytes.indexOf("PK\x01\x02", first + 1);
        QVERIFY(first > 0 && second > first);
        bytes.prepend(bytes.mid(first, second - first));
        file.seek(0);
        file.write(bytes);
        file.close();
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(widthOfA(*installation), 4.0f);
        QVERIFY2(installation->problems.isEmpty(), qPrintable(installation->problems.join(u'\n')));
    }

    void corruptEntry() {
        const QString game = newGame();
        const QString path = q4base(game) + u"/pak001.pk4"_s;
        // Stored, so the page's bytes sit in the file as they are.
        QVERIFY(writeArchive(path, fontFiles(blocks(4)), false));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype page = bytes.indexOf(blocks(4).tga().left(64));
        QVERIFY(page > 0);
        bytes[page + 5000] = char(bytes[page + 5000] ^ 0x5a);
        file.seek(0);
        file.write(bytes);
        file.close();
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY(!installation->usable());
        QVERIFY2(installation->failure.contains(u"checksum does not match"_s),
                 qPrintable(installation->failure));
    }

    void entryClaimingGigabytes() {
        const QString game = newGame();
        const QString path = q4base(game) + u"/pak001.pk4"_s;
        QVERIFY(writeArchive(path, fontFiles(blocks(4))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The page's central directory entry: its uncompressed size at 24.
        const qsizetype central = bytes.indexOf("PK\x01\x02", bytes.indexOf("lowpixel_12.tga") + 1);
        QVERIFY(central > 0);
        const qsizetype second = bytes.lastIndexOf("PK\x01\x02");
        qToLittleEndian<quint32>(0xFFFFFFF0u, bytes.data() + second + 24);
        Q_UNUSED(central);
        file.seek(0);
        file.write(bytes);
        file.close();
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY(!installation->usable());
        QVERIFY2(installation->failure.contains(u"claims 4294967280 bytes"_s),
                 qPrintable(installation->failure));
    }

#ifdef Q_OS_UNIX
    void fifoIsNeverRead() {
        const QString game = newGame();
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, bothFonts(4)));
        QCOMPARE(mkfifo(QFile::encodeName(q4base(game) + u"/zz.pk4"_s).constData(), 0600), 0);
        QDir().mkpath(q4base(game) + u"/fonts/english"_s);
        QCOMPARE(
            mkfifo(
                QFile::encodeName(q4base(game) + u"/fonts/english/lowpixel_12.tga"_s).constData(),
                0600),
            0);
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(GameFiles(game).archives(), QStringList{u"pak001.pk4"_s});
    }
#endif

    void tgaKinds() {
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(10, 20, 30, 40));
        picture.setPixel(1, 0, qRgba(10, 20, 30, 40));
        picture.setPixel(2, 0, qRgba(1, 2, 3, 4));
        picture.setPixel(0, 1, qRgba(5, 6, 7, 8));
        picture.setPixel(1, 1, qRgba(9, 9, 9, 9));
        picture.setPixel(2, 1, qRgba(0, 0, 0, 255));
        for (const bool runLength : {false, true}) {
            QString problem;
            const QImage read = readTga(writeTga(picture, runLength), &problem);
            QVERIFY2(!read.isNull(), qPrintable(problem));
            QCOMPARE(read, picture);
        }
        // 24 bits from the lower-left corner, and grey, run-length encoded.
        QByteArray bottomUp(18, '\0');
        bottomUp[2] = 2;
        bottomUp[12] = 2;
        bottomUp[14] = 2;
        bottomUp[16] = 24;
        bottomUp += QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);
        QString problem;
        const QImage up = readTga(bottomUp, &problem);
        QCOMPARE(up.pixel(0, 1), qRgba(3, 2, 1, 255));
        QCOMPARE(up.pixel(1, 0), qRgba(12, 11, 10, 255));
        QByteArray grey(18, '\0');
        grey[2] = 11;
        grey[12] = 3;
        grey[14] = 1;
        grey[16] = 8;
        grey[17] = 0x20;
        grey += QByteArray("\x81\x40\x00\x90", 4);
        const QImage g = readTga(grey, &problem);
        QVERIFY2(!g.isNull(), qPrintable(problem));
        QCOMPARE(g.pixel(1, 0), qRgba(0x40, 0x40, 0x40, 255));
        QCOMPARE(g.pixel(2, 0), qRgba(0x90, 0x90, 0x90, 255));
        // Runs past the picture's end.
        QByteArray over = grey.left(18) + QByteArray("\x85\x40", 2);
        QVERIFY(readTga(over, &problem).isNull());
        QVERIFY(problem.contains(u"go past"_s));
    }

    void iconsFromPlayerDef() {
        const QString game = newGame();
        QImage red(8, 4, QImage::Format_ARGB32);
        red.fill(qRgba(255, 0, 0, 255));
        QImage sheet(16, 16, QImage::Format_ARGB32);
        sheet.fill(qRgba(0, 0, 255, 255));
        sheet.setPixel(4, 4, qRgba(0, 255, 0, 255));
        Entries entries = bothFonts(4);
        entries.append({u"def/player.def"_s, "entityDef player_marine {\n"
                                             "  \"icon w10\"  \"gfx/icons/dmg\"\n"
                                             "  \"icon qad\" \"gfx/icons/quad\"\n"
                                             "  \"icon w13\" \"gfx/icons/sheet 4,4,2,3\"\n"
                                             "  \"icon w14\" \"gfx/icons/nowhere\"\n"
                                             "}\n"});
        entries.append({u"materials/icons.mtr"_s,
                        "// icons\ngfx/icons/dmg\n{\n  {\n    blend blend\n    map "
                        "gfx/icons/dmg_picture.tga\n  }\n}\n"});
        entries.append({u"gfx/icons/dmg_picture.tga"_s, writeTga(red)});
        entries.append({u"gfx/icons/quad.tga"_s, writeTga(red.scaled(4, 4))});
        entries.append({u"gfx/icons/sheet.tga"_s, writeTga(sheet, true)});
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, entries));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(installation->icons.value(u"w10"_s).size(), QSize(8, 4));
        QCOMPARE(installation->icons.value(u"qad"_s).size(), QSize(4, 4));
        const QImage region = installation->icons.value(u"w13"_s);
        QCOMPARE(region.size(), QSize(2, 3));
        QCOMPARE(region.pixel(0, 0), qRgba(0, 255, 0, 255));
        QVERIFY(installation->definesIcon(u"w14"_s));
        QVERIFY(installation->icons.value(u"w14"_s).isNull());
        QVERIFY(!installation->definesIcon(u"w11"_s));
        QVERIFY(!installation->definesIcon(u"W10"_s));
    }
};

QTEST_GUILESS_MAIN(TestGameFonts)
#include "tst_game_fonts.moc"
