// What reading a config costs in memory: the configs come from the
// player's disk, at most 4 MiB each for the font readers (1 MiB for the
// autoexec.cfg check on the GUI thread), and however they are made, the
// reading holds no more than a small multiple of their bytes. The heap is
// counted at the allocator (allocation_meter.h), never timed.

#include "allocation_meter.h"
#include "game_text/config_text.h"

#include <QTest>

using namespace hueloom::game_text;
using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kConfigCap = 4 * 1024 * 1024;
constexpr qsizetype kAutoExecCap = 1024 * 1024;
// The most the reading may hold at its peak: twice the text, and a little
// for one command and the first of the settings' blocks.
constexpr qsizetype mostHeldFor(qsizetype bytes) {
    return 2 * bytes + 128 * 1024;
}

// Lines made by `line` from 0 on, up to `size` bytes.
template <typename Line> QByteArray filled(qsizetype size, Line line) {
    QByteArray text;
    text.reserve(size);
    for (int i = 0; text.size() < size; ++i)
        text += line(i);
    text.truncate(size);
    return text;
}

} // namespace

class tst_ConfigReaderMemory : public QObject {
    Q_OBJECT
private slots:
    void readingHoldsASmallMultipleOfTheText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("stops"); // before the end, for want of room
        QTest::newRow("4 MiB of one-letter commands")
            << QByteArray("a;").repeated(kConfigCap / 2) << false;
        QTest::newRow("4 MiB of settings, each of its own name") << filled(kConfigCap, [](int i) {
            return "seta s" + QByteArray::number(i, 36) + " \"1\"\n";
        }) << false;
        QTest::newRow("4 MiB of settings, set again and again") << filled(kConfigCap, [](int i) {
            return "seta s" + QByteArray::number(i % 1000) + ' ' + QByteArray(i % 100, 'v') + '\n';
        }) << false;
        QTest::newRow("4 MiB copying a long setting again and again")
            << "set b " + QByteArray(2000, 'x') + '\n' +
                   filled(kConfigCap,
                          [](int i) { return "set a" + QByteArray::number(i, 36) + " $b\n"; })
            << true;
        QTest::newRow("1 MiB autoexec.cfg of binds") << filled(kAutoExecCap, [](int i) {
            return "bind " + QByteArray::number(i % 10) + " \"say hi\";";
        }) << false;
    }

    void readingHoldsASmallMultipleOfTheText() {
        QFETCH(QByteArray, text);
        QFETCH(bool, stops);
        if (!hueloom::testing::allocationMeterCounts())
            QSKIP("this build cannot count the heap");
        hueloom::testing::AllocationMeter meter;
        // What the font readers and the autoexec.cfg warning do: each
        // command in turn, the settings followed.
        ConfigReader reader(text);
        while (reader.next()) {
        }
        const qint64 peak = meter.peak();
        qInfo("%lld bytes read, %lld held at the peak", qlonglong(text.size()), qlonglong(peak));
        QVERIFY2(peak <= mostHeldFor(text.size()),
                 qPrintable(u"%1 bytes held for %2 read"_s.arg(peak).arg(text.size())));
        QCOMPARE(!reader.stopped().isEmpty(), stops);
    }
};

QTEST_APPLESS_MAIN(tst_ConfigReaderMemory)
#include "tst_config_reader_memory.moc"
