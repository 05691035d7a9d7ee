// Every reader of the player's files asks whether it may go on at least
// once per 64 KiB of what it reads, inflates, decodes or scans, and ends at
// the first no: a stopped load, or one past its time, reads no further. And
// at its cap a reader's work stays linear in its input, whatever the input.

#include "../installation_p.h"
#include "game_fonts/budget.h"
#include "game_fonts/game_files.h"
#include "game_fonts/installation.h"
#include "game_fonts/read_check.h"
#include "game_fonts/tga.h"
#include "game_fonts/zip_reader_p.h"
#include "synthetic_game_p.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <stop_token>

using namespace hueloom::game_fonts;
using namespace hueloom::game_fonts::synthetic;
using namespace Qt::StringLiterals;

namespace {

// The readers, each over an input of a megabyte or more.
enum class Reader {
    Menu,
    PlayerDef,
    Materials,
    GuideLines,
    Guides,
    RunLengthTga,
    PlainTga,
    DirectoryWalk,
    Inflating,
    LooseFile,
};

// A megabyte of text with one definition every 4 KiB: the offset of each.
constexpr qsizetype kEvery = 4096;
QByteArray spaced(const std::function<QByteArray(int)>& line, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        QByteArray piece = line(i);
        piece += QByteArray(kEvery - piece.size() - 1, ' ') + '\n';
        text += piece;
    }
    return text;
}

QByteArray code(int i) {
    return QByteArray::number(i, 36).rightJustified(3, '0');
}

// A check that says stop at its k-th question, and keeps what it was told.
struct StopAt {
    int at;
    QList<qint64> told;
    ReadCheck check() {
        return [this](qint64 handled) {
            told.append(handled);
            return told.size() < at;
        };
    }
};

} // namespace

class TestReadChecks : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_temporary;
    int m_count = 0;

    // What the reader handled of its input or output before it returned:
    // counted from what it made or read, not from what it told the check.
    qint64 runReader(Reader reader, const ReadCheck& check) {
        switch (reader) {
        case Reader::Menu: {
            const QByteArray text = spaced(
                [](int i) { return "defineicon \"" + code(i) + "\" \"gfx/m\""; }, budget::kIcons);
            const auto defs = detail::readMenuIcons(text, check);
            return qint64(defs.size()) * kEvery;
        }
        case Reader::PlayerDef: {
            const QByteArray text =
                spaced([](int i) { return "\"icon " + code(i) + "\" \"gfx/p\""; }, budget::kIcons);
            return qint64(detail::readIconDefs(text, check).size()) * kEvery;
        }
        case Reader::Materials: {
            QSet<QString> wanted;
            for (int i = 0; i < 256; ++i)
                wanted.insert(u"gfx/"_s + QString::fromLatin1(code(i)));
            const QByteArray text =
                spaced([](int i) { return "gfx/" + code(i) + " { map gfx/picture }"; }, 256);
            detail::MaterialDefs found;
            detail::readMaterials(text, wanted, found, check);
            return qint64(found.looks.size()) * kEvery;
        }
        case Reader::GuideLines: {
            QSet<QString> wanted;
            for (int i = 0; i < 256; ++i)
                wanted.insert(u"gfx/"_s + QString::fromLatin1(code(i)));
            const QByteArray text = spaced(
                [](int i) { return "guide gfx/" + code(i) + " tpl( \"gfx/picture\", 1, 0.5 )"; },
                256);
            detail::MaterialDefs found;
            detail::readMaterials(text, wanted, found, check);
            return qint64(found.guided.size()) * kEvery;
        }
        case Reader::Guides: {
            // Every template is wanted; those past the budget of all the
            // templates together are read and refused all the same.
            QSet<QString> wanted;
            for (int i = 0; i < 256; ++i)
                wanted.insert(u"t"_s + QString::fromLatin1(code(i)));
            const QByteArray text = spaced(
                [](int i) { return "guide t" + code(i) + "( a, b ) { { map gfx/a red b } }"; },
                256);
            QHash<QString, detail::GuideTemplate> templates;
            detail::readGuides(text, wanted, templates, check);
            return qint64(templates.size()) * kEvery;
        }
        case Reader::RunLengthTga:
        case Reader::PlainTga: {
            QImage picture(1024, 512, QImage::Format_ARGB32);
            picture.fill(qRgba(10, 20, 30, 255));
            QString problem;
            const QImage read =
                readTga(writeTga(picture, reader == Reader::RunLengthTga), &problem, check);
            if (!read.isNull())
                return qint64(read.sizeInBytes());
            const QRegularExpressionMatch pixels =
                QRegularExpression(u"stopped after (\\d+) of"_s).match(problem);
            return pixels.hasMatch() ? pixels.captured(1).toLongLong() * 4 : -1;
        }
        case Reader::DirectoryWalk:
        case Reader::Inflating:
        case Reader::LooseFile:
            break;
        }
        // Through the files' seam, which counts what is read from the disk.
        const QString q4base = m_temporary.filePath(u"game%1/q4base"_s.arg(++m_count));
        QDir().mkpath(q4base);
        WatchedDisk disk;
        if (reader == Reader::DirectoryWalk) {
            Entries entries;
            for (int i = 0; i < 20'000; ++i)
                entries.append({u"textures/some/longer/folder/name/%1.tga"_s.arg(i), "x"});
            writeArchive(q4base + u"/pak001.pk4"_s, entries, false);
            ZipReader zip(q4base + u"/pak001.pk4"_s, disk.opener(), &check);
            QString why;
            if (zip.open(&why))
                zip.walk([](QByteArrayView, const ZipEntryPosition&) {}, 1'000'000);
            return disk.bytesRead;
        }
        // Two megabytes that deflate to a few kilobytes: what is inflated
        // counts.
        const QByteArray text = QByteArray("gfx/a { map gfx/b }\n").repeated(100'000);
        if (reader == Reader::Inflating) {
            writeArchive(q4base + u"/pak001.pk4"_s, Entries{{u"materials/a.mtr"_s, text}});
            // The directory is read unasked: the entry is what is counted.
            bool inflating = false;
            const ReadCheck entryOnly = [&](qint64 handled) {
                return !inflating || !check || check(handled);
            };
            ZipReader zip(q4base + u"/pak001.pk4"_s, disk.opener(), &entryOnly);
            QString why;
            std::optional<ZipEntryPosition> entry;
            if (zip.open(&why))
                zip.walk([&](QByteArrayView, const ZipEntryPosition& at) { entry = at; }, 10);
            if (!entry)
                return -1;
            inflating = true;
            return zip.read(*entry, 1 << 24).inflated;
        }
        writeLoose(q4base, {{u"materials/a.mtr"_s, text}});
        GameFiles files(q4base, check, disk.opener());
        files.read(u"materials/a.mtr"_s, 1 << 24);
        return disk.bytesRead;
    }

private slots:
    void readerEndsAtTheFirstNo_data() {
        QTest::addColumn<int>("reader"); // Reader
        QTest::addColumn<int>("asked");  // the question that says stop
        const std::pair<Reader, const char*> readers[] = {
            {Reader::Menu, "a menu's defineicon lines"},
            {Reader::PlayerDef, "def/player.def's icon lines"},
            {Reader::Materials, "a material file"},
            {Reader::GuideLines, "a material file's guide lines"},
            {Reader::Guides, "a guides/ file"},
            {Reader::RunLengthTga, "a run-length TGA"},
            {Reader::PlainTga, "an uncompressed TGA"},
            {Reader::DirectoryWalk, "an archive's directory"},
            {Reader::Inflating, "an entry inflated"},
            {Reader::LooseFile, "a loose file"},
        };
        for (const auto& [reader, name] : readers) {
            QTest::addRow("%s, stopped at once", name) << int(reader) << 1;
            QTest::addRow("%s, stopped at the fourth question", name) << int(reader) << 4;
        }
    }

    // Stopped at its k-th question, a reader has handled at most k − 1
    // steps of 64 KiB: it asked at least once a step, and went no further
    // once told no. Unstopped, it handles far more.
    void readerEndsAtTheFirstNo() {
        QFETCH(int, reader);
        QFETCH(int, asked);
        const qint64 whole = runReader(Reader(reader), {});
        QVERIFY2(whole > 8 * kReadStep, qPrintable(QString::number(whole)));
        StopAt stop{asked, {}};
        const qint64 handled = runReader(Reader(reader), stop.check());
        // Other readers of the same load may be told no again.
        QVERIFY(stop.told.size() >= asked);
        QVERIFY2(handled >= 0 && handled <= qint64(asked - 1) * kReadStep,
                 qPrintable(u"handled %1 bytes after %2 questions"_s.arg(handled).arg(asked)));
    }

    // A menu at its cap, made to send a scan back over the text: the words
    // every line starts, quotes that never close on their line, no line
    // ends at all. Every byte the reader looks at is counted as it tells
    // the check, so what it told at the end is its work: within a small
    // multiple of the text, and the definition at the very end is found.
    void menuReaderIsLinearAtItsCap_data() {
        QTest::addColumn<QByteArray>("unit"); // repeated to the cap
        QTest::newRow("a quote that never closes, no line end") << QByteArray("defineicon \"ab ");
        QTest::newRow("the word again and again") << QByteArray("defineicon");
        QTest::newRow("quoted codes, no line end") << QByteArray("defineicon \"abc\" ");
        QTest::newRow("blanks after the word") << QByteArray("defineicon      \t   ");
        QTest::newRow("no word, no line end") << QByteArray("x");
    }

    void menuReaderIsLinearAtItsCap() {
        QFETCH(QByteArray, unit);
        const QByteArray last = "\ndefineicon \"end\" \"gfx/end\"\n";
        QByteArray text = unit.repeated((budget::kMenuBytes - last.size()) / unit.size());
        text += last;
        QVERIFY(text.size() <= budget::kMenuBytes);
        qint64 told = 0;
        int questions = 0;
        const auto defs = detail::readMenuIcons(text, [&](qint64 handled) {
            told = handled;
            ++questions;
            return true;
        });
        QVERIFY(!defs.empty());
        QCOMPARE(defs.back().code, u"end"_s);
        const qint64 work = told + kReadStep; // at most a step after the last question
        QVERIFY2(work <= 3 * text.size(),
                 qPrintable(u"%1 bytes looked at for %2"_s.arg(work).arg(text.size())));
        QVERIFY(questions >= text.size() / kReadStep);
    }

    // A whole load, stopped while it reads: from the question that finds
    // the stop on, no more than a step is read from the disk, and the load
    // says it was stopped. The stop comes at different questions, so in
    // different readers: the archive's directory, a font, a menu of 16 MiB,
    // the materials, an icon's picture.
    void stoppedLoadReadsNoFurther_data() {
        QTest::addColumn<int>("stopAt"); // the clock reading that stops the load
        for (const int at : {2, 3, 5, 9, 17, 40, 100, 200, 400})
            QTest::addRow("at the clock's reading %d", at) << at;
    }

    void stoppedLoadReadsNoFurther() {
        QFETCH(int, stopAt);
        const QString game = m_temporary.filePath(u"game%1"_s.arg(++m_count));
        QDir().mkpath(game + u"/q4base"_s);
        Entries entries = wellFormedFonts();
        entries.append({u"def/player.def"_s, iconLines(4, "gfx/icon")});
        entries.append({u"guis/mainmenu.gui"_s,
                        QByteArray("defineicon \"abc\" ").repeated(budget::kMenuBytes / 20)});
        for (int i = 0; i < 4; ++i)
            entries.append({u"materials/m%1.mtr"_s.arg(i),
                            QByteArray("gfx/other { map gfx/other }\n").repeated(100'000)});
        entries.append({u"gfx/icon.tga"_s, runLengthPicture(2048, 2048)});
        QVERIFY(writeArchive(game + u"/q4base/pak001.pk4"_s, entries));

        std::stop_source stop;
        WatchedDisk disk;
        qint64 readAtStop = -1;
        int readings = 0;
        detail::LoadBudget budget(
            [&] {
                if (++readings == stopAt) {
                    stop.request_stop();
                    readAtStop = disk.bytesRead;
                }
                return std::chrono::steady_clock::time_point{};
            },
            stop.get_token());
        GameFiles files(game, budget.check(), disk.opener());
        const auto installation = detail::load(game, files, budget, placeFontNeeds(), true);
        QVERIFY2(readAtStop >= 0, "the load ended before the stop");
        QCOMPARE(installation->failure, u"the load was stopped"_s);
        QVERIFY2(disk.bytesRead - readAtStop <= kReadStep,
                 qPrintable(u"%1 bytes read after the stop"_s.arg(disk.bytesRead - readAtStop)));
        QCOMPARE(installation->problems.count(u"the load was stopped; the rest is not read"_s), 1);
    }
};

QTEST_GUILESS_MAIN(TestReadChecks)
#include "tst_read_checks.moc"
