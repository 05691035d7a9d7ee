// Hostile installations: files crafted to take time, memory or files from
// elsewhere. Each load must end with a one-line reason, and what it read and
// decoded must stay within the caps of budget.h.

#include "../installation_p.h"
#include "game_fonts/budget.h"
#include "game_fonts/installation.h"
#include "game_fonts/tga.h"
#include "synthetic_game_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hueloom::game_fonts;
using namespace hueloom::game_fonts::synthetic;
using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray smallTga() {
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 255, 0, 255));
    return writeTga(picture);
}

int problemsWith(const Installation& installation, const QString& reason) {
    int count = 0;
    for (const QString& problem : installation.problems)
        count += problem.contains(reason) ? 1 : 0;
    return count;
}

} // namespace

class TestInstallationBudget : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;
    int m_count = 0;
    QString newGame() {
        const QString folder = m_temporary.filePath(u"game%1"_s.arg(++m_count));
        QDir().mkpath(folder + u"/q4base"_s);
        return folder;
    }

private slots:
    void hostileInstallations_data() {
        QTest::addColumn<int>("kind");       // Hostile
        QTest::addColumn<QString>("reason"); // in problems, once
        QTest::addColumn<int>("pictures");   // picture files decoded or refused, pages too
        QTest::addColumn<qint64>("pixels");  // at most
        const qint64 pages = 3 * 256 * 256;
        QTest::newRow("a material file of 1 MB with a comment left open")
            << int(Hostile::OpenCommentMaterial)
            << u"materials/open.mtr (pak001.pk4): a comment left open at byte 8 runs to the end"_s
            << 3 << pages;
        QTest::newRow("a run-length picture of 8192 × 8192 named by 8 icon lines")
            << int(Hostile::HugePictureBy8Lines)
            << u"gfx/huge.tga (pak001.pk4): a picture of 8192 × 8192, more pixels than the "
               "16777216 a picture may have"_s
            << 4 << pages;
        QTest::newRow("the same named by 256 icon lines")
            << int(Hostile::HugePictureBy256Lines)
            << u"gfx/huge.tga (pak001.pk4): a picture of 8192 × 8192"_s << 4 << pages;
        QTest::newRow("a font whose W is 400 tall at point size 1")
            << int(Hostile::TallFontAtPointOne)
            << u"fonts/english/lowpixel_12.fontdat (pak001.pk4): glyph 87 is 70 × 6912 canvas "
               "pixels at text scale 0.36, more than the 480 a glyph may have"_s
            << 2 << 2 * 256 * 256LL;
        QTest::newRow("three pictures of 4096 × 3000")
            << int(Hostile::ThreeLargePictures)
            << u"gfx/c.tga (pak001.pk4): not decoded: the load has decoded"_s << 6
            << pages + 2 * 4096 * 3000LL;
        QTest::newRow("256 guide lines, each a material of 65 MB")
            << int(Hostile::GuideExpansion)
            << u"material gfx/bomb/000: template bomb: 65000004 bytes with its arguments, more "
               "than the 65536 a material may have"_s
            << 3 << pages;
        QTest::newRow("256 templates of 60 KB")
            << int(Hostile::GuideTemplates)
            << u"material gfx/bomb/004: template t004: over the 262144 bytes the templates of a "
               "load may have together"_s
            << 3 << pages;
    }

    void hostileInstallations() {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QFETCH(int, pictures);
        QFETCH(qint64, pixels);
        const QString game = newGame();
        QVERIFY(writeArchive(game + u"/q4base/pak001.pk4"_s, hostile(Hostile(kind))));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(problemsWith(*installation, reason) == 1,
                 qPrintable(installation->problems.join(u'\n')));
        QCOMPARE(installation->spent.pictures, pictures);
        QCOMPARE(installation->spent.pixels, pixels);
        QVERIFY(installation->spent.pixels <= budget::kPixelsInAll);
        QVERIFY(installation->spent.bytes <= budget::kBytesInAll);
        // The places still have their fonts: the stand-in covers the one
        // refused.
        QVERIFY2(installation->usable(), qPrintable(installation->failure));
    }

    // One picture file named by every icon line is read and decoded once,
    // and every icon shares it; the load counts each file it read once.
    void eachPictureDecodedOnce() {
        const QString game = newGame();
        Entries entries = wellFormedFonts();
        entries.append({u"def/player.def"_s, iconLines(256, "gfx/icon")});
        entries.append({u"materials/icons.mtr"_s, "gfx/icon { { map gfx/picture.tga } }\n"});
        entries.append({u"gfx/picture.tga"_s, runLengthPicture(64, 32)});
        QVERIFY(writeArchive(game + u"/q4base/pak001.pk4"_s, entries));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY2(installation->problems.isEmpty(), qPrintable(installation->problems.join(u'\n')));
        QCOMPARE(installation->icons.size(), 256);
        QCOMPARE(installation->icons.value(u"000"_s).size(), QSize(64, 32));
        QCOMPARE(installation->icons.value(u"073"_s).constBits(),
                 installation->icons.value(u"000"_s).constBits());
        // Three pages and the picture; gfx/2d/bigchars is found nowhere.
        QCOMPARE(installation->spent.pictures, 4);
        QCOMPARE(installation->spent.pixels, qint64(3 * 256 * 256 + 64 * 32));
        qint64 bytes = 0;
        for (const auto& entry : std::as_const(entries))
            bytes += entry.second.size();
        QCOMPARE(installation->spent.files, int(entries.size()));
        QCOMPARE(installation->spent.bytes, bytes);
    }

    // A path named in def/player.def, a material file or a menu is the mod
    // author's: one leading out of the installation is never opened, even
    // when a picture lies there.
    void pathsNamedInFilesStayInside_data() {
        QTest::addColumn<QString>("where"); // def, mtr or gui
        QTest::addColumn<QString>("path");  // %1: the game's folder
        for (const QString& where : {u"def"_s, u"mtr"_s, u"gui"_s}) {
            QTest::addRow("%s: absolute", qPrintable(where)) << where << u"%1/outside"_s;
            QTest::addRow("%s: drive letter", qPrintable(where)) << where << u"C:/outside"_s;
            QTest::addRow("%s: UNC", qPrintable(where)) << where << u"\\\\host\\share\\outside"_s;
            QTest::addRow("%s: up and out", qPrintable(where)) << where << u"../outside"_s;
            QTest::addRow("%s: up and out, backslashes", qPrintable(where))
                << where << u"gfx\\..\\..\\outside"_s;
        }
    }

    void pathsNamedInFilesStayInside() {
        QFETCH(QString, where);
        QFETCH(QString, path);
        const QString game = newGame();
        // The picture the path would reach: beside q4base.
        writeFile(game + u"/outside.tga"_s, smallTga());
        const QByteArray named = path.arg(game).toLatin1();
        Entries entries = wellFormedFonts();
        if (where == u"def"_s) {
            entries.append({u"def/player.def"_s, "\"icon out\" \"" + named + "\"\n"});
        } else if (where == u"gui"_s) {
            entries.append({u"guis/mainmenu.gui"_s, "defineicon \"out\" \"" + named + "\"\n"});
        } else {
            entries.append({u"def/player.def"_s, "\"icon out\" \"gfx/out\"\n"});
            entries.append({u"materials/out.mtr"_s, "gfx/out { { map \"" + named + "\" } }\n"});
        }
        QVERIFY(writeArchive(game + u"/q4base/pak001.pk4"_s, entries));
        const auto installation = loadInstallation(game, placeFontNeeds());
        QVERIFY(installation->definesIcon(u"out"_s));
        QVERIFY(installation->icons.value(u"out"_s).isNull());
        const QString reason =
            u"icon out: the picture \u201C%1\u201D lies outside the installation, not read"_s.arg(
                QString::fromLatin1(named));
        QVERIFY2(problemsWith(*installation, reason) == 1,
                 qPrintable(installation->problems.join(u'\n')));
        QCOMPARE(installation->spent.pictures, 3); // the pages alone
    }

    // The load measures its time by the clock it is given: past the cap it
    // stops with one line and reads nothing more. The clock turns late when
    // a file is first read through the files' seam, or at once.
    void loadGivesUpPastItsTime_data() {
        QTest::addColumn<QString>("lateFrom"); // the file; empty: from the start
        QTest::addColumn<bool>("usable");
        QTest::newRow("late from the start") << QString() << false;
        QTest::newRow("late after the fonts") << u"def/player.def"_s << true;
    }

    void loadGivesUpPastItsTime() {
        QFETCH(QString, lateFrom);
        QFETCH(bool, usable);
        const QString game = newGame();
        Entries entries = wellFormedFonts();
        entries.append({u"def/player.def"_s, iconLines(40, "gfx/picture")});
        entries.append({u"gfx/picture.tga"_s, smallTga()});
        QVERIFY(writeLoose(game + u"/q4base"_s, entries));
        const auto start = std::chrono::steady_clock::time_point{};
        bool late = lateFrom.isEmpty();
        bool started = false;
        detail::LoadBudget budget([&] {
            const bool first = !std::exchange(started, true);
            return late && !first ? start + budget::kLoadTime + std::chrono::seconds(1) : start;
        });
        WatchedDisk disk;
        disk.beforeRead = [&](const QString& path) { late = late || path.endsWith(lateFrom); };
        GameFiles files(game, budget.check(), disk.opener());
        const auto installation = detail::load(game, files, budget, placeFontNeeds(), true);
        QCOMPARE(installation->usable(), usable);
        QVERIFY2(problemsWith(*installation, u"the load gave up after 20 s"_s) == 1,
                 qPrintable(installation->problems.join(u'\n')));
        QVERIFY(installation->icons.value(u"000"_s).isNull());
        QVERIFY(installation->spent.pictures <= 3);
    }

    // Icon lines read in one pass, whatever the text.
    void iconDefinitionsInOnePass_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("read"); // code material x,y,w,h; lines by ';'
        QTest::newRow("plain") << QByteArray("\"icon w10\" \"gfx/a\"") << u"w10 gfx/a"_s;
        QTest::newRow("a region, blanks around its commas")
            << QByteArray("\"icon w13\"\n\t\"gfx/sheet 4, 4 ,2,3\"") << u"w13 gfx/sheet 4,4,2,3"_s;
        QTest::newRow("a region after a comma, below zero")
            << QByteArray("\"icon abc\" \"gfx/sheet,-1,0,8,8\"") << u"abc gfx/sheet -1,0,8,8"_s;
        QTest::newRow("a region cut short is none")
            << QByteArray("\"icon abc\" \"gfx/sheet 1,2,3\"") << u"abc gfx/sheet"_s;
        QTest::newRow("codes of three bytes only")
            << QByteArray("\"icon ab\" \"x\" \"icon abcd\" \"y\" \"icon\" \"z\" \"iconabc\" \"w\"")
            << QString();
        QTest::newRow("a key in capitals is another key")
            << QByteArray("\"ICON abc\" \"gfx/a\"") << QString();
        QTest::newRow("a value that is a word is no value")
            << QByteArray("\"icon abc\" gfx/a \"icon def\" \"gfx/b\"") << u"def gfx/b"_s;
        QTest::newRow("comments") << QByteArray(
                                         "// \"icon abc\" \"gfx/a\"\n/* \"icon def\" \"x\" */"
                                         "\"icon ghi\" /* between */ \"gfx/c\"")
                                  << u"ghi gfx/c"_s;
        QTest::newRow("a value is no key")
            << QByteArray("\"icon abc\" \"icon def\" \"gfx/d\"") << u"abc icon"_s;
        QTest::newRow("a megabyte of quotes") << QByteArray(1 << 20, '"') << QString();
        QTest::newRow("a megabyte of keys with no value")
            << QByteArray("\"icon abc\" } ").repeated(1 << 16) << QString();
    }

    void iconDefinitionsInOnePass() {
        QFETCH(QByteArray, text);
        QFETCH(QString, read);
        QStringList defs;
        for (const detail::IconDef& def : detail::readIconDefs(text)) {
            QString line = def.code + u' ' + def.material;
            if (def.region.isValid() || !def.region.isNull())
                line += u" %1,%2,%3,%4"_s.arg(def.region.x())
                            .arg(def.region.y())
                            .arg(def.region.width())
                            .arg(def.region.height());
            defs.append(line);
        }
        QCOMPARE(defs.join(u';'), read);
    }
};

QTEST_GUILESS_MAIN(TestInstallationBudget)
#include "tst_installation_budget.moc"
