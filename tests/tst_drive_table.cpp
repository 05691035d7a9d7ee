// Drives mapped onto folders: where they go in the drive table, the folder
// each starts in, and how their arrival is told.

#include "files/drive_table_p.h"
#include "files/drives.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using hueloom::files::DriveTable;
using hueloom::files::MappedFolder;

namespace {

QStringList namesOf(const DriveTable& table) {
    QStringList names;
    for (const hueloom::files::Drive& drive : table)
        names.append(drive.name);
    return names;
}

} // namespace

class tst_DriveTable : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mappedDrivesTakeTheirPlacesInLetterOrder_data();
    void mappedDrivesTakeTheirPlacesInLetterOrder();
    void mappedDriveStartsInItsStartFolder_data();
    void mappedDriveStartsInItsStartFolder();
    void mappedFoldersArriveWithNotice();

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_savedWorkingFolder;
};

void tst_DriveTable::init() {
    m_dir.emplace();
    m_savedWorkingFolder = QDir::currentPath();
}

void tst_DriveTable::cleanup() {
    hueloom::files::setMappedFolders({});
    hueloom::files::setDriveTable({});
    QDir::setCurrent(m_savedWorkingFolder);
    m_dir.reset();
}

void tst_DriveTable::mappedDrivesTakeTheirPlacesInLetterOrder_data() {
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("mapped");
    QTest::addColumn<QStringList>("table");
    QTest::newRow("between c: and z:")
        << QStringList{u"c:"_s, u"z:"_s} << QStringList{u"q:"_s, u"r:"_s}
        << QStringList{u"c:"_s, u"q:"_s, u"r:"_s, u"z:"_s};
    QTest::newRow("given out of order")
        << QStringList{u"c:"_s, u"z:"_s} << QStringList{u"s:"_s, u"q:"_s, u"r:"_s}
        << QStringList{u"c:"_s, u"q:"_s, u"r:"_s, u"s:"_s, u"z:"_s};
    QTest::newRow("a name the system uses, in any case, is left out")
        << QStringList{u"c:"_s, u"z:"_s} << QStringList{u"C:"_s, u"q:"_s, u"Z:"_s}
        << QStringList{u"c:"_s, u"q:"_s, u"z:"_s};
    QTest::newRow("after every system drive")
        << QStringList{u"c:"_s, u"d:"_s} << QStringList{u"q:"_s}
        << QStringList{u"c:"_s, u"d:"_s, u"q:"_s};
    QTest::newRow("nothing mapped")
        << QStringList{u"c:"_s, u"z:"_s} << QStringList() << QStringList{u"c:"_s, u"z:"_s};
}

void tst_DriveTable::mappedDrivesTakeTheirPlacesInLetterOrder() {
    QFETCH(QStringList, system);
    QFETCH(QStringList, mapped);
    QFETCH(QStringList, table);
    DriveTable drives;
    for (const QString& name : system)
        drives.push_back(hueloom::files::makeDrive(name, m_dir->path()));
    hueloom::files::setDriveTable(drives);
    std::vector<MappedFolder> folders;
    for (const QString& name : mapped)
        folders.push_back({name, m_dir->path(), u"game"_s, {}});
    hueloom::files::setMappedFolders(folders);
    QCOMPARE(namesOf(hueloom::files::driveTable()), table);
}

void tst_DriveTable::mappedDriveStartsInItsStartFolder_data() {
    QTest::addColumn<QString>("start"); // relative to the drive's root; empty: none
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("current");
    QTest::newRow("working folder elsewhere: the start folder")
        << u"q4base"_s << u"elsewhere"_s << u"game/q4base"_s;
    QTest::newRow("working folder on the drive: the working folder")
        << u"q4base"_s << u"game/base"_s << u"game/base"_s;
    QTest::newRow("start folder gone: the root") << u"gone"_s << u"elsewhere"_s << u"game"_s;
    QTest::newRow("no start folder: the root") << QString() << u"elsewhere"_s << u"game"_s;
}

void tst_DriveTable::mappedDriveStartsInItsStartFolder() {
    QFETCH(QString, start);
    QFETCH(QString, working);
    QFETCH(QString, current);
    const QDir dir(m_dir->path());
    for (const QString& folder : {u"game/q4base"_s, u"game/base"_s, u"elsewhere"_s})
        QVERIFY(dir.mkpath(folder));
    QVERIFY(QDir::setCurrent(dir.filePath(working)));
    hueloom::files::setDriveTable({hueloom::files::makeDrive(u"c:"_s, dir.filePath(u"elsewhere"_s)),
                                   hueloom::files::makeDrive(u"z:"_s, dir.path())});
    // Given as a path not yet made clean.
    const QString root = dir.path() + u"/game/./"_s;
    hueloom::files::setMappedFolders(
        {{u"q:"_s, root, u"Quake 4"_s, start.isEmpty() ? QString() : root + start}});

    const DriveTable table = hueloom::files::driveTable();
    QCOMPARE(table.at(1).name, u"q:"_s);
    QCOMPARE(table.at(1).label, u"q: [Quake 4]"_s);
    QCOMPARE(table.at(1).root, QDir::toNativeSeparators(dir.filePath(u"game"_s)));
    QCOMPARE(hueloom::files::currentFolderOf(table, 1),
             QDir::toNativeSeparators(dir.filePath(current)));
    // The other drives keep to the working folder or their root.
    QCOMPARE(hueloom::files::currentFolderOf(table, 0),
             QDir::toNativeSeparators(dir.filePath(u"elsewhere"_s)));
}

void tst_DriveTable::mappedFoldersArriveWithNotice() {
    hueloom::files::setDriveTable({hueloom::files::makeDrive(u"c:"_s, m_dir->path())});
    QSignalSpy changed(&hueloom::files::driveTableNotifier(),
                       &hueloom::files::DriveTableNotifier::mappedFoldersChanged);
    QCOMPARE(namesOf(hueloom::files::driveTable()), QStringList{u"c:"_s});

    hueloom::files::setMappedFolders({{u"q:"_s, m_dir->path(), u"Quake 4"_s, {}}});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(namesOf(hueloom::files::driveTable()), (QStringList{u"c:"_s, u"q:"_s}));

    // New system drives are read anew; the mapped ones are kept.
    hueloom::files::setDriveTable({hueloom::files::makeDrive(u"c:"_s, m_dir->path()),
                                   hueloom::files::makeDrive(u"z:"_s, m_dir->path())});
    QCOMPARE(namesOf(hueloom::files::driveTable()), (QStringList{u"c:"_s, u"q:"_s, u"z:"_s}));

    hueloom::files::setMappedFolders({});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(namesOf(hueloom::files::driveTable()), (QStringList{u"c:"_s, u"z:"_s}));
}

QTEST_GUILESS_MAIN(tst_DriveTable)
#include "tst_drive_table.moc"
