// The installation reader on small installations made here: archives in
// the game's order, loose files, the player's language, and every kind of
// broken file, each of which must give a reason and never a crash or hang.

#include "../installation_p.h"
#include "game_fonts/budget.h"
#include "game_fonts/game_files.h"
#include "game_fonts/installation.h"
#include "game_fonts/tga.h"
#include "game_fonts/zip_reader_p.h"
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

    // Which file serves each size when sizes are missing: the 48-point files
    // for 24 when 12 and 48 exist, else another size that exists.
    void missingSizeStandsIn_data() {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QList<int>>("served"); // for 12, 24 and 48
        QTest::newRow("24 missing") << QList<int>{12, 48} << QList<int>{12, 48, 48};
        QTest::newRow("only 12") << QList<int>{12} << QList<int>{12, 12, 12};
        QTest::newRow("only 24") << QList<int>{24} << QList<int>{24, 24, 24};
        QTest::newRow("only 48") << QList<int>{48} << QList<int>{48, 48, 48};
        QTest::newRow("12 missing") << QList<int>{24, 48} << QList<int>{24, 24, 48};
        QTest::newRow("48 missing") << QList<int>{12, 24} << QList<int>{12, 24, 24};
    }

    void missingSizeStandsIn() {
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, served);
        const QString game = newGame();
        Entries entries;
        for (const int size : present)
            entries += fontFiles(blocks(4, size));
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, entries));
        const std::vector<FontNeed> everySize{{u"lowpixel"_s, {0.25f, 0.5f, 0.9f}}};
        const auto installation = loadInstallation(game, everySize);
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QList<int> got;
        for (const float scale : {0.25f, 0.5f, 0.9f})
            got.append(installation->face(u"lowpixel"_s, scale)->pointSize);
        QCOMPARE(got, served);
    }

    // gui_smallFontLimit and gui_mediumFontLimit pick the size; the configs
    // are read in the game's order, the later winning.
    void sizeLimitsFromTheConfigs_data() {
        QTest::addColumn<QByteArray>("defaults"); // default.cfg, in the archive
        QTest::addColumn<QByteArray>("config");   // Quake4Config.cfg
        QTest::addColumn<QByteArray>("autoexec");
        QTest::addColumn<QList<int>>("sizes"); // at .22, .36 and .7
        QTest::newRow("usual") << QByteArray() << QByteArray() << QByteArray()
                               << QList<int>{12, 24, 48};
        QTest::newRow("default.cfg") << QByteArray("seta gui_smallFontLimit \"0.2\"\n")
                                     << QByteArray() << QByteArray() << QList<int>{24, 24, 48};
        QTest::newRow("config over default.cfg")
            << QByteArray("seta gui_smallFontLimit 0.2\n")
            << QByteArray("seta gui_smallFontLimit \"0.25\"\nseta gui_mediumFontLimit 0.8\n")
            << QByteArray() << QList<int>{12, 24, 24};
        QTest::newRow("autoexec last, any case")
            << QByteArray() << QByteArray("seta gui_mediumFontLimit 0.3\n")
            << QByteArray("set GUI_MEDIUMFONTLIMIT 0.4; seta gui_smallFontLimit 0.1\n")
            << QList<int>{24, 24, 48};
        QTest::newRow("commented out")
            << QByteArray() << QByteArray("// seta gui_smallFontLimit 0.1\n") << QByteArray()
            << QList<int>{12, 24, 48};
        // One reading runs through the three files: each goes on from what
        // the earlier ones left.
        QTest::newRow("$ reads a setting an earlier file set")
            << QByteArray("seta gui_smallFontLimit 0.2\n")
            << QByteArray("seta gui_mediumFontLimit $gui_smallFontLimit\n") << QByteArray()
            << QList<int>{48, 48, 48};
        QTest::newRow("reset in autoexec.cfg goes back to the default")
            << QByteArray() << QByteArray("seta gui_smallFontLimit 0.5\n")
            << QByteArray("reset gui_smallFontLimit\n") << QList<int>{12, 24, 48};
    }

    void sizeLimitsFromTheConfigs() {
        QFETCH(QByteArray, defaults);
        QFETCH(QByteArray, config);
        QFETCH(QByteArray, autoexec);
        QFETCH(QList<int>, sizes);
        const QString game = newGame();
        Entries entries =
            fontFiles(blocks(4, 12)) + fontFiles(blocks(4, 24)) + fontFiles(blocks(4, 48));
        if (!defaults.isEmpty())
            entries.append({u"default.cfg"_s, defaults});
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, entries));
        if (!config.isEmpty())
            writeFile(q4base(game) + u"/Quake4Config.cfg"_s, config);
        if (!autoexec.isEmpty())
            writeFile(q4base(game) + u"/autoexec.cfg"_s, autoexec);
        const std::vector<FontNeed> needs{{u"lowpixel"_s, {0.22f, 0.36f, 0.7f}}};
        const auto installation = loadInstallation(game, needs);
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QList<int> got;
        for (const float scale : {0.22f, 0.36f, 0.7f})
            got.append(installation->face(u"lowpixel"_s, scale)->pointSize);
        QCOMPARE(got, sizes);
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
        // The other font still serves: only this one stands in.
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QVERIFY(installation->face(u"profont"_s, 0.18f));
        QVERIFY(!installation->face(u"lowpixel"_s, 0.25f));
        const QString problem = installation->fontProblems.value(u"lowpixel"_s);
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        QVERIFY(problem.startsWith(u"fonts/english/lowpixel_12.fontdat (pak001.pk4)"_s));
        QVERIFY(!problem.contains(u'\n'));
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
        // The font is not called missing: the damaged archive is named.
        QVERIFY2(installation->failure.contains(u"lowpixel_12.fontdat: in no archive that could be "
                                                "read and not a loose file (pak001.pk4: "_s),
                 qPrintable(installation->failure));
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

    // The archive reader reads what it was given and finds the faults in
    // it, whatever kind of entry holds them.
    void zipReaderFindsFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("deflate");
        QTest::addColumn<QString>("problem");
        QTest::newRow("deflated") << QString() << true << QString();
        QTest::newRow("stored") << QString() << false << QString();
        QTest::newRow("bytes before") << u"prefix"_s << true << QString();
        QTest::newRow("flipped byte") << u"flip"_s << false << u"checksum does not match"_s;
        QTest::newRow("cut in half") << u"half"_s << true << u"no ZIP directory found"_s;
    }

    void zipReaderFindsFaults() {
        QFETCH(QString, fault);
        QFETCH(bool, deflate);
        QFETCH(QString, problem);
        const QString path = m_temporary.filePath(u"faults%1.pk4"_s.arg(++m_count));
        const Entries entries = fontFiles(blocks(4));
        QVERIFY(writeArchive(path, entries, deflate));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        if (fault == u"prefix")
            bytes.prepend(QByteArray(1000, 'x'));
        else if (fault == u"flip")
            bytes[bytes.indexOf(blocks(4).tga().left(64)) + 5000] ^= 0x5a;
        else if (fault == u"half")
            bytes.truncate(bytes.size() / 2);
        QVERIFY(file.resize(0));
        file.write(bytes);
        file.close();

        ZipReader zip(path);
        QString why;
        if (!zip.open(&why)) {
            QVERIFY2(!problem.isEmpty() && why.contains(problem), qPrintable(why));
            return;
        }
        QHash<QByteArray, ZipEntryPosition> found;
        const ZipReader::Walked walked = zip.walk(
            [&](QByteArrayView name, const ZipEntryPosition& position) {
                found.insert(name.toByteArray(), position);
            },
            100);
        QCOMPARE(walked.entries, 2);
        QCOMPARE(walked.end, ZipReader::WalkEnd::Whole);
        QStringList problems;
        for (const auto& [name, data] : entries) {
            QVERIFY(found.contains(name.toUtf8()));
            const ZipEntryRead read = zip.read(found.value(name.toUtf8()), 1 << 20);
            if (read.data)
                QCOMPARE(*read.data, data);
            else
                problems.append(read.problem);
        }
        if (problem.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else
            QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
    }

    // A record of the directory damaged part way: the entries before it
    // stand, and one line says where the directory broke.
    void directoryDamagedPartWay() {
        const QString game = newGame();
        const QString path = q4base(game) + u"/pak001.pk4"_s;
        QVERIFY(writeArchive(path, bothFonts(4)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype first = bytes.indexOf("PK\x01\x02");
        const qsizetype third =
            bytes.indexOf("PK\x01\x02", bytes.indexOf("PK\x01\x02", first + 1) + 1);
        QVERIFY(first > 0 && third > first);
        bytes[third + 2] = 9;
        QVERIFY(file.seek(0));
        file.write(bytes);
        file.close();
        GameFiles files(game);
        QVERIFY(files.exists(u"fonts/english/lowpixel_12.tga"_s));
        QVERIFY(!files.exists(u"fonts/english/profont_12.fontdat"_s));
        QCOMPARE(files.problems(), QStringList{u"pak001.pk4: its directory is damaged after 2 "
                                               "entries (error -103); the rest is left out"_s});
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

    // An archive that shrinks while it is read (a mod copied over it, an
    // update) is a problem with the entry, never a fault that ends the
    // program.
    void shrinkingArchive_data() {
        QTest::addColumn<bool>("duringTheEntry"); // else between the directory and the entry
        QTest::newRow("between its directory and the entry") << false;
        QTest::newRow("between two reads of the entry") << true;
    }

    void shrinkingArchive() {
        QFETCH(bool, duringTheEntry);
        const QString game = newGame();
        const QString path = q4base(game) + u"/pak001.pk4"_s;
        // Stored noise first, so that it lies at the start and takes many
        // reads.
        QByteArray noise(300'000, Qt::Uninitialized);
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919) >> 3);
        QVERIFY(writeArchive(path, Entries{{u"big.bin"_s, noise}} + bothFonts(4), false));
        WatchedDisk disk;
        GameFiles files(game, {}, disk.opener());
        QVERIFY(files.exists(u"big.bin"_s));
        int reads = 0;
        const auto truncate = [&] { QVERIFY(QFile(path).resize(40'000)); };
        if (duringTheEntry) {
            disk.beforeRead = [&](const QString&) {
                if (++reads == 2)
                    truncate();
            };
        } else {
            truncate();
        }
        const FileRead read = files.read(u"big.bin"_s, 1 << 20);
        QVERIFY(!read.data);
        QVERIFY2(read.problem.startsWith(u"big.bin (in pak001.pk4): the archive changed while it "
                                         "was read"_s),
                 qPrintable(read.problem));
        if (duringTheEntry)
            QVERIFY(reads >= 2);
    }

    // Reaching the cap on entries is said as a cap, not as damage: a
    // directory of more entries than a load reads, all of one small file.
    void entryCapIsSaidAsACap() {
        const QString game = newGame();
        const QByteArray name = "a";
        QByteArray local("PK\x03\x04", 4);
        local += QByteArray(22, '\0');
        qToLittleEndian<quint16>(quint16(name.size()), local.data() + 26);
        local += QByteArray(2, '\0') + name;
        QByteArray entry("PK\x01\x02", 4);
        entry += QByteArray(42, '\0');
        qToLittleEndian<quint16>(quint16(name.size()), entry.data() + 28);
        entry += name;
        const qint64 entries = budget::kEntries + 1;
        QByteArray directory = entry.repeated(entries);
        // More than an end record counts: 0xffff lets the walk go on to the
        // directory's end.
        QByteArray end("PK\x05\x06", 4);
        end += QByteArray(18, '\0');
        qToLittleEndian<quint16>(0xffff, end.data() + 8);
        qToLittleEndian<quint16>(0xffff, end.data() + 10);
        qToLittleEndian<quint32>(quint32(directory.size()), end.data() + 12);
        qToLittleEndian<quint32>(quint32(local.size()), end.data() + 16);
        writeFile(q4base(game) + u"/pak001.pk4"_s, local + directory + end);
        GameFiles files(game);
        QVERIFY(!files.exists(u"b"_s));
        QCOMPARE(files.problems(),
                 QStringList{u"pak001.pk4: the archives hold more than the %1 entries a load "
                             "reads; this one's after its first %1 and every older archive are "
                             "left out"_s.arg(budget::kEntries)});
    }

    // More archives than a load reads: the newest are read, and one line
    // says how many are left out.
    void archiveCapIsSaid() {
        const QString game = newGame();
        const int archives = budget::kArchives + 44;
        for (int i = 0; i < archives; ++i)
            QVERIFY(writeArchive(q4base(game) + u"/pak%1.pk4"_s.arg(i, 3, 10, QChar(u'0')),
                                 Entries{{u"a%1.txt"_s.arg(i), "a"}}, false));
        GameFiles files(game);
        const QStringList read = files.archives();
        QCOMPARE(read.size(), budget::kArchives);
        QCOMPARE(read.front(), u"pak044.pk4"_s);
        QCOMPARE(read.back(), u"pak%1.pk4"_s.arg(archives - 1));
        QVERIFY(files.exists(u"a44.txt"_s));
        QVERIFY(!files.exists(u"a43.txt"_s));
        QCOMPARE(files.problems(),
                 QStringList{u"q4base: %1 archives, more than the %2 a load reads; the 44 first "
                             "in the game's order are left out"_s.arg(archives)
                                 .arg(budget::kArchives)});
    }

    // A read that fails counts what it read: the bytes of a page inflated
    // before its checksum turns out wrong are spent all the same.
    void failedReadsCount() {
        const QString game = newGame();
        const QString path = q4base(game) + u"/pak001.pk4"_s;
        const Entries entries = fontFiles(blocks(4));
        QVERIFY(writeArchive(path, entries, false));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[bytes.indexOf(blocks(4).tga().left(64)) + 5000] ^= 0x5a;
        QVERIFY(file.seek(0));
        file.write(bytes);
        file.close();
        const auto installation = loadInstallation(game, placeFontNeeds(), false);
        QVERIFY2(installation->failure.contains(u"checksum does not match"_s),
                 qPrintable(installation->failure));
        // The font file once (the 24-point size stands in from the same
        // files, tried again), and the page each time it was tried.
        QVERIFY2(installation->spent.bytes >= entries[0].second.size() + entries[1].second.size(),
                 qPrintable(QString::number(installation->spent.bytes)));
    }

#ifdef Q_OS_UNIX
    // Nothing under q4base is followed out of it: a loose file, a folder or
    // an archive that is a link to somewhere else is refused with a line;
    // a link that stays inside is followed.
    void linksOutOfQ4baseAreRefused_data() {
        QTest::addColumn<QString>("link");   // under q4base
        QTest::addColumn<QString>("target"); // relative to the game's folder
        QTest::addColumn<QString>("said");   // in problems; empty when followed
        QTest::newRow("a loose font file")
            << u"fonts/english/lowpixel_12.fontdat"_s
            << u"outside/fonts/english/lowpixel_12.fontdat"_s
            << u"fonts/english/lowpixel_12.fontdat (a loose file): a link to somewhere outside "
               "q4base, not read"_s;
        QTest::newRow("the fonts' folder")
            << u"fonts"_s << u"outside/fonts"_s
            << u"fonts/english/lowpixel_12.fontdat (a loose file): a link to somewhere outside "
               "q4base, not read"_s;
        QTest::newRow("an archive") << u"zz.pk4"_s << u"outside/zz.pk4"_s
                                    << u"zz.pk4: a link to a file outside q4base, left out"_s;
        QTest::newRow("a link that stays inside")
            << u"fonts/english/lowpixel_12.fontdat"_s
            << u"q4base/kept/fonts/english/lowpixel_12.fontdat"_s << QString();
    }

    void linksOutOfQ4baseAreRefused() {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, said);
        const QString game = newGame();
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, bothFonts(3)));
        // What the link leads to: lowpixel 7 wide, loose and in an archive.
        QVERIFY(writeLoose(game + u"/outside"_s, fontFiles(blocks(7))));
        QVERIFY(writeLoose(q4base(game) + u"/kept"_s, fontFiles(blocks(7))));
        QVERIFY(writeArchive(game + u"/outside/zz.pk4"_s, fontFiles(blocks(7))));
        const QString linkPath = q4base(game) + u'/' + link;
        QVERIFY(QDir().mkpath(QFileInfo(linkPath).absolutePath()));
        QVERIFY(QFile::link(game + u'/' + target, linkPath));
        const auto installation = loadInstallation(game, placeFontNeeds());
        if (said.isEmpty()) {
            QCOMPARE(widthOfA(*installation), 7.0f);
            return;
        }
        QVERIFY2(installation->problems.contains(said),
                 qPrintable(installation->problems.join(u'\n')));
        QVERIFY(widthOfA(*installation) != 7.0f);
    }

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

    // The menus' defineicon lines add icons; only the three menus that define
    // them are read, and player.def's definition of a code comes first.
    void iconsFromTheMenusAndTheConsoleCharacters() {
        const QString game = newGame();
        QImage green(6, 3, QImage::Format_ARGB32);
        green.fill(qRgba(0, 255, 0, 255));
        QImage red(4, 4, QImage::Format_ARGB32);
        red.fill(qRgba(255, 0, 0, 255));
        QImage grid(128, 256, QImage::Format_ARGB32);
        grid.fill(qRgba(255, 255, 255, 128));
        Entries entries = bothFonts(4);
        entries.append({u"def/player.def"_s, "\"icon arr\" \"gfx/red\"\n"});
        entries.append({u"guis/mainmenu.gui"_s,
                        "windowDef Desktop {\n  defineIcon \"arr\" \"gfx/green\"\n"
                        "  defineicon \"fve\"\t\"gfx/green\"\n  defineicon \"bad\"\n"
                        "  defineicon \"toolong\" \"gfx/green\"\n}\n"});
        entries.append({u"guis/scoreboard.gui"_s, "defineicon \"rgn\" \"gfx/icons/region\"\n"});
        entries.append({u"guis/other.gui"_s, "defineicon \"oth\" \"gfx/green\"\n"});
        entries.append({u"materials/menu.mtr"_s,
                        "gfx/icons/region { { map gfx/green.tga } }\n"
                        "gfx/2d/bigchars { { map textures/bigchars_page } }\n"});
        entries.append({u"gfx/green.tga"_s, writeTga(green)});
        entries.append({u"gfx/red.tga"_s, writeTga(red)});
        entries.append({u"textures/bigchars_page.tga"_s, writeTga(grid)});
        QVERIFY(writeArchive(q4base(game) + u"/pak001.pk4"_s, entries));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
        QCOMPARE(installation->icons.value(u"arr"_s).pixel(0, 0), qRgba(255, 0, 0, 255));
        QCOMPARE(installation->icons.value(u"fve"_s).size(), QSize(6, 3));
        QCOMPARE(installation->icons.value(u"rgn"_s).size(), QSize(6, 3));
        QVERIFY(!installation->definesIcon(u"oth"_s));
        QVERIFY(!installation->definesIcon(u"bad"_s));
        QVERIFY(!installation->definesIcon(u"too"_s));
        QCOMPARE(installation->consoleCharacters.size(), QSize(128, 256));
        // Not asked for: neither icons nor the console's characters.
        const auto fontsOnly = loadInstallation(game, placeFontNeeds(), false);
        QVERIFY(fontsOnly->icons.isEmpty());
        QVERIFY(fontsOnly->consoleCharacters.isNull());
    }

    // Which picture a material maps, read in one pass whatever the text.
    void materialPicturesInOnePass_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("picture"); // of gfx/a; empty for none
        QTest::newRow("map") << QByteArray("gfx/a\n{\n  {\n    map gfx/a_page.tga\n  }\n}\n")
                             << u"gfx/a_page.tga"_s;
        QTest::newRow("a stage's picture over the editor's, any case")
            << QByteArray("GFX/A { QER_EditorImage \"gfx/b\" { map gfx/c } }") << u"gfx/c"_s;
        QTest::newRow("the editor's picture when no stage maps one")
            << QByteArray("gfx/a { qer_editorimage gfx/b.tga { blend add } }") << u"gfx/b.tga"_s;
        QTest::newRow("comments") << QByteArray("// gfx/a { map x }\n/* gfx/a { map y } */\n"
                                                "gfx/a { // map z\n map gfx/d /* } */ }")
                                  << u"gfx/d"_s;
        QTest::newRow("a function of a picture is no picture")
            << QByteArray("gfx/a { map makeIntensity(gfx/e) map gfx/f }") << u"gfx/f"_s;
        QTest::newRow("another material") << QByteArray("gfx/b { map gfx/g }") << QString();
        QTest::newRow("inside another material")
            << QByteArray("gfx/b { gfx/a { map gfx/h } }") << QString();
        QTest::newRow("comment left open") << QByteArray("gfx/a { /* map gfx/i") << QString();
        QTest::newRow("quote left open") << QByteArray("gfx/a { map \"gfx/j") << u"gfx/j"_s;
        QTest::newRow("a megabyte of an open comment")
            << QByteArray("gfx/a { /*") + QByteArray(1 << 20, '*') << QString();
        QTest::newRow("a megabyte of braces")
            << QByteArray(1 << 19, '{') + QByteArray(1 << 19, '}') << QString();
    }

    void materialPicturesInOnePass() {
        QFETCH(QByteArray, text);
        QFETCH(QString, picture);
        detail::MaterialDefs found;
        detail::readMaterials(text, {u"gfx/a"_s}, found);
        QCOMPARE(found.looks.value(u"gfx/a"_s).picture, picture);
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
