// The file work under both browser windows: append all or nothing, replace
// a file by a copy whole or not at all, and list a folder. Faults come from
// the system where it can give them to a test running as root (/dev/full, a
// file-size limit, missing files) and from the module's fault hook
// otherwise.

#include "files/fault_hook_p.h"
#include "files/file_ops.h"
#include "system_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#ifndef Q_OS_WIN
#include "file_size_limit.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace hueloom::files;

Q_DECLARE_METATYPE(FileStep)

namespace {

// Fails the nth time (from 0) the given step is asked for, with ENOSPC for
// writes and EACCES otherwise.
class FaultAt {
public:
    FaultAt(FileStep step, int occurrence = 0) {
        setFaultHook([=, this](FileStep asked, const QString&) {
            if (asked != step || m_seen++ != occurrence)
                return 0;
            return asked == FileStep::Write ? ENOSPC : EACCES;
        });
    }
    ~FaultAt() { setFaultHook({}); }
    FaultAt(const FaultAt&) = delete;
    FaultAt& operator=(const FaultAt&) = delete;

private:
    int m_seen = 0;
};

} // namespace

class tst_FileOps : public QObject {
    Q_OBJECT
private slots:
    void init();

    void appendWritesAfterTheLastByte_data();
    void appendWritesAfterTheLastByte();
    void failedAppendLeavesTheFileAsItWas_data();
    void failedAppendLeavesTheFileAsItWas();
    void shortWriteIsCutBackToTheOldLength();
    void fullDeviceReportsNoSpace();
    void appendRefusesReadOnlyFilesAndFolders();
    void undoingNeverTouchesAFileThatTookTheName();
    void undoThatFailsIsReportedAsIncomplete();

    void copyReplacesTheDestinationByteForByte();
    void sameFileIsRefusedWhateverTheSpelling_data();
    void sameFileIsRefusedWhateverTheSpelling();
    void readOnlyDestinationStays();
    void failedCopyKeepsTheOldFileAndLeavesNoTemporary_data();
    void failedCopyKeepsTheOldFileAndLeavesNoTemporary();
    void copyPastTheFileSizeLimitKeepsTheOldFile();
    void linkedDestinationKeepsItsLink();
    void danglingLinkIsRefusedAndLeftAsItIs_data();
    void danglingLinkIsRefusedAndLeftAsItIs();
    void destinationThatIsADeviceIsRefused();

    void listingSortsAndLeavesOutHiddenFiles();
    void listingOrdersNamesAsTheirCharacters();
    void contentsHoldBothListingsOfOneScan();
    void pipesAreRefusedWithoutWaiting();
    void fileStartReadsRegularFilesUpToTheBound_data();
    void fileStartReadsRegularFilesUpToTheBound();
    void unreadableFolderIsReported_data();
    void unreadableFolderIsReported();

private:
    QString path(const QString& name) const { return QDir(m_dir->path()).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    QStringList entries() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_FileOps::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_FileOps::write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray tst_FileOps::read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList tst_FileOps::entries() const {
    return QDir(m_dir->path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

void tst_FileOps::appendWritesAfterTheLastByte_data() {
    QTest::addColumn<QByteArray>("before"); // "<missing>": no file yet
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("missing file is created") << QByteArray("<missing>") << QByteArray("bind\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("bind\r\n");
    QTest::newRow("finished last line")
        << QByteArray("seta a 1\r\n") << QByteArray("seta a 1\r\nbind\r\n");
    QTest::newRow("line feed only") << QByteArray("seta a 1\n") << QByteArray("seta a 1\nbind\r\n");
    QTest::newRow("unfinished last line gets its break")
        << QByteArray("seta a 1") << QByteArray("seta a 1\r\nbind\r\n");
    QTest::newRow("carriage return alone is unfinished")
        << QByteArray("seta a 1\r") << QByteArray("seta a 1\r\r\nbind\r\n");
}

void tst_FileOps::appendWritesAfterTheLastByte() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    if (before != "<missing>")
        write(u"autoexec.cfg"_s, before);
    const FileResult result = appendToFile(path(u"autoexec.cfg"_s), "bind\r\n", "\r\n");
    QVERIFY2(result.ok(), qPrintable(result.reason));
    QCOMPARE(read(u"autoexec.cfg"_s), after);
}

void tst_FileOps::failedAppendLeavesTheFileAsItWas_data() {
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("error");
    for (const bool exists : {true, false}) {
        const char* what = exists ? "existing" : "new";
        QTest::addRow("%s file, open fails", what) << FileStep::Open << exists << EACCES;
        QTest::addRow("%s file, write fails", what) << FileStep::Write << exists << ENOSPC;
        QTest::addRow("%s file, close fails", what) << FileStep::Close << exists << EACCES;
    }
}

void tst_FileOps::failedAppendLeavesTheFileAsItWas() {
    QFETCH(FileStep, step);
    QFETCH(bool, exists);
    QFETCH(int, error);
    const QByteArray before("seta a 1");
    if (exists)
        write(u"autoexec.cfg"_s, before);
    const FaultAt fault(step);
    const FileResult result = appendToFile(path(u"autoexec.cfg"_s), "bind\r\n", "\r\n");
    QCOMPARE(result.error, FileError::System);
    QCOMPARE(result.path, path(u"autoexec.cfg"_s));
    QCOMPARE(result.reason, systemReason(error));
    QCOMPARE(read(u"autoexec.cfg"_s), exists ? before : QByteArray("<missing>"));
}

void tst_FileOps::shortWriteIsCutBackToTheOldLength() {
#ifdef Q_OS_WIN
    QSKIP("a short write is made with a file-size limit, which Windows does not have");
#else
    const QByteArray before(100, 'x');
    write(u"Quake4Config.cfg"_s, before);
    FileResult result;
    {
        const FileSizeLimit limit(110);
        result = appendToFile(path(u"Quake4Config.cfg"_s), QByteArray(50, 'b') + "\r\n", "\r\n");
    }
    QCOMPARE(result.reason, systemReason(EFBIG));
    QCOMPARE(read(u"Quake4Config.cfg"_s), before);
#endif
}

void tst_FileOps::fullDeviceReportsNoSpace() {
#ifdef Q_OS_WIN
    QSKIP("/dev/full is a POSIX device");
#else
    const FileResult result = appendToFile(u"/dev/full"_s, "bind\r\n", "\r\n");
    QCOMPARE(result.error, FileError::System);
    QCOMPARE(result.reason, systemReason(ENOSPC));
    QVERIFY(QFile::exists(u"/dev/full"_s));
#endif
}

void tst_FileOps::appendRefusesReadOnlyFilesAndFolders() {
    // The read-only mark is what is tested here: root could write anyway.
    write(u"autoexec.cfg"_s, "seta a 1\r\n");
    QVERIFY(QFile::setPermissions(path(u"autoexec.cfg"_s), QFile::ReadOwner | QFile::ReadGroup));
    FileResult result = appendToFile(path(u"autoexec.cfg"_s), "bind\r\n");
    QCOMPARE(result.error, FileError::ReadOnly);
    QCOMPARE(read(u"autoexec.cfg"_s), QByteArray("seta a 1\r\n"));

    QVERIFY(QDir(m_dir->path()).mkdir(u"Quake4Config.cfg"_s));
    result = appendToFile(path(u"Quake4Config.cfg"_s), "bind\r\n");
    QCOMPARE(result.reason, systemReason(EISDIR));
}

void tst_FileOps::undoingNeverTouchesAFileThatTookTheName() {
#ifdef Q_OS_WIN
    QSKIP("Windows does not let another program replace a file that is open");
#else
    // The write goes through; then, before the system confirms it, another
    // program saves the file under the same name, and the confirmation fails.
    write(u"autoexec.cfg"_s, "seta a 1\r\n");
    write(u"saved.cfg"_s, "short\n");
    setFaultHook([this](FileStep step, const QString&) {
        if (step != FileStep::Close)
            return 0;
        QFile::remove(path(u"autoexec.cfg"_s));
        QFile::rename(path(u"saved.cfg"_s), path(u"autoexec.cfg"_s));
        return EIO;
    });
    const FileResult result = appendToFile(path(u"autoexec.cfg"_s), "bind\r\n");
    setFaultHook({});
    QCOMPARE(result.error, FileError::System);
    QCOMPARE(read(u"autoexec.cfg"_s), QByteArray("short\n"));

    // A file the attempt created and someone else replaced stays as well.
    setFaultHook([this](FileStep step, const QString&) {
        if (step != FileStep::Close)
            return 0;
        QFile::remove(path(u"new.cfg"_s));
        QFile file(path(u"new.cfg"_s));
        if (file.open(QIODevice::WriteOnly))
            file.write("theirs\n");
        return EIO;
    });
    QVERIFY(!appendToFile(path(u"new.cfg"_s), "bind\r\n").ok());
    setFaultHook({});
    QCOMPARE(read(u"new.cfg"_s), QByteArray("theirs\n"));
#endif
}

void tst_FileOps::undoThatFailsIsReportedAsIncomplete() {
#ifdef Q_OS_WIN
    QSKIP("append-only files and file-size limits are Linux faults");
#else
    // An append-only file can grow but not be cut back, even by root.
    write(u"autoexec.cfg"_s, "seta a 1\r\n");
    const int fd = ::open(QFile::encodeName(path(u"autoexec.cfg"_s)).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    int flags = 0;
    const bool appendOnly = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && [&] {
        flags |= FS_APPEND_FL;
        return ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }();
    if (!appendOnly) {
        ::close(fd);
        QSKIP("this file system or user cannot mark a file append-only");
    }
    FileResult result;
    {
        FileSizeLimit limit(14); // room for 4 of the 6 bytes
        result = appendToFile(path(u"autoexec.cfg"_s), "bind\r\n");
    }
    flags &= ~FS_APPEND_FL;
    QCOMPARE(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
    ::close(fd);
    QCOMPARE(result.error, FileError::Incomplete);
    QCOMPARE(result.reason, systemReason(EFBIG));
#endif
}

void tst_FileOps::destinationThatIsADeviceIsRefused() {
#ifdef Q_OS_WIN
    QSKIP("device nodes are POSIX files");
#else
    // A backup slot that leads to a device node keeps the node: the copy
    // must not swap a file in for it.
    const QByteArray node = QFile::encodeName(path(u"null"_s));
    if (::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("cannot make a device node here");
    write(u"source.cfg"_s, "seta a 1\r\n");
    QVERIFY(QFile::link(path(u"null"_s), path(u"backup.cfg"_s)));
    const FileResult result = replaceWithCopy(path(u"source.cfg"_s), path(u"backup.cfg"_s));
    QVERIFY(!result.ok());
    QCOMPARE(result.reason, u"it is not a regular file"_s);
    struct stat status {};
    QCOMPARE(::stat(node.constData(), &status), 0);
    QVERIFY(S_ISCHR(status.st_mode));
    QCOMPARE(entries(), (QStringList{u"backup.cfg"_s, u"null"_s, u"source.cfg"_s}));
#endif
}

void tst_FileOps::copyReplacesTheDestinationByteForByte() {
    QByteArray content("seta a 1\r\n\0\xFF\r", 13);
    content += QByteArray(200000, 'q'); // more than one buffer's worth
    write(u"source.cfg"_s, content);
    write(u"backup.cfg"_s, QByteArray(300000, 'o'));
    FileResult result = replaceWithCopy(path(u"source.cfg"_s), path(u"backup.cfg"_s));
    QVERIFY2(result.ok(), qPrintable(result.reason));
    QCOMPARE(read(u"backup.cfg"_s), content);
    QCOMPARE(read(u"source.cfg"_s), content);

    result = replaceWithCopy(path(u"source.cfg"_s), path(u"first.cfg"_s));
    QVERIFY(result.ok());
    QCOMPARE(read(u"first.cfg"_s), content);
    QCOMPARE(entries(), (QStringList{u"backup.cfg"_s, u"first.cfg"_s, u"source.cfg"_s}));
}

void tst_FileOps::sameFileIsRefusedWhateverTheSpelling_data() {
    QTest::addColumn<QString>("destination");
    QTest::newRow("the same name") << u"autoexec.cfg"_s;
    QTest::newRow("another spelling") << u"sub/../autoexec.cfg"_s;
#ifdef Q_OS_WIN
    QTest::newRow("another case") << u"AUTOEXEC.CFG"_s;
#else
    QTest::newRow("a symbolic link to it") << u"link.cfg"_s;
    QTest::newRow("a hard link to it") << u"hard.cfg"_s;
#endif
}

void tst_FileOps::sameFileIsRefusedWhateverTheSpelling() {
    QFETCH(QString, destination);
    write(u"autoexec.cfg"_s, "seta a 1\r\n");
    QVERIFY(QDir(m_dir->path()).mkdir(u"sub"_s));
#ifndef Q_OS_WIN
    QVERIFY(QFile::link(path(u"autoexec.cfg"_s), path(u"link.cfg"_s)));
    QCOMPARE(::link(QFile::encodeName(path(u"autoexec.cfg"_s)).constData(),
                    QFile::encodeName(path(u"hard.cfg"_s)).constData()),
             0);
#endif
    const QStringList before = entries();

    FileResult result = replaceWithCopy(path(u"autoexec.cfg"_s), path(destination));
    QCOMPARE(result.error, FileError::SameFile);
    // Also the other way round: the link chosen, the file itself as the backup.
    result = replaceWithCopy(path(destination), path(u"autoexec.cfg"_s));
    QCOMPARE(result.error, FileError::SameFile);

    QCOMPARE(read(u"autoexec.cfg"_s), QByteArray("seta a 1\r\n"));
    QCOMPARE(entries(), before);
#ifndef Q_OS_WIN
    QVERIFY(QFileInfo(path(u"link.cfg"_s)).isSymLink());
#endif
}

void tst_FileOps::readOnlyDestinationStays() {
    write(u"source.cfg"_s, "new\r\n");
    write(u"backup.cfg"_s, "old\r\n");
    QVERIFY(QFile::setPermissions(path(u"backup.cfg"_s), QFile::ReadOwner));
    const FileResult result = replaceWithCopy(path(u"source.cfg"_s), path(u"backup.cfg"_s));
    QCOMPARE(result.error, FileError::ReadOnly);
    QCOMPARE(result.path, path(u"backup.cfg"_s));
    QCOMPARE(read(u"backup.cfg"_s), QByteArray("old\r\n"));
    QCOMPARE(entries(), (QStringList{u"backup.cfg"_s, u"source.cfg"_s}));
}

void tst_FileOps::failedCopyKeepsTheOldFileAndLeavesNoTemporary_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("failedPath"); // source or backup
    QTest::addColumn<QString>("expectedReason");
    QTest::newRow("source cannot be opened") << u"open 0"_s << u"source"_s << systemReason(EACCES);
    QTest::newRow("temporary cannot be created")
        << u"open 1"_s << u"backup"_s << systemReason(EACCES);
    QTest::newRow("write fails") << u"write 0"_s << u"backup"_s << systemReason(ENOSPC);
    QTest::newRow("close fails") << u"close 0"_s << u"backup"_s << systemReason(EACCES);
    QTest::newRow("rename fails") << u"rename 0"_s << u"backup"_s << systemReason(EACCES);
    // Qt's own words for a file it cannot open: Windows' on Windows.
    QTest::newRow("source vanished")
        << u"missing"_s << u"source"_s << systemReason(ENOENT, SystemError::FileNotFound);
    QTest::newRow("source is a folder") << u"folder"_s << u"source"_s << systemReason(EISDIR);
}

void tst_FileOps::failedCopyKeepsTheOldFileAndLeavesNoTemporary() {
    QFETCH(QString, fault);
    QFETCH(QString, failedPath);
    QFETCH(QString, expectedReason);
    write(u"backup.cfg"_s, "old\r\n");
    const QStringList parts = fault.split(u' ');
    std::unique_ptr<FaultAt> hook;
    if (parts.size() == 2) {
        const FileStep step = parts[0] == u"open"    ? FileStep::Open
                              : parts[0] == u"write" ? FileStep::Write
                              : parts[0] == u"close" ? FileStep::Close
                                                     : FileStep::Rename;
        hook = std::make_unique<FaultAt>(step, parts[1].toInt());
    }
    if (fault == u"folder")
        QVERIFY(QDir(m_dir->path()).mkdir(u"source.cfg"_s));
    else if (fault != u"missing")
        write(u"source.cfg"_s, "new\r\n");
    const QStringList before = entries();

    const FileResult result = replaceWithCopy(path(u"source.cfg"_s), path(u"backup.cfg"_s));
    QCOMPARE(result.error, FileError::System);
    QCOMPARE(result.path, path(failedPath + u".cfg"_s));
    QCOMPARE(result.reason, expectedReason);
    QCOMPARE(read(u"backup.cfg"_s), QByteArray("old\r\n"));
    QCOMPARE(entries(), before);
}

void tst_FileOps::copyPastTheFileSizeLimitKeepsTheOldFile() {
#ifdef Q_OS_WIN
    QSKIP("file-size limits are a POSIX fault");
#else
    write(u"source.cfg"_s, QByteArray(5000, 'n'));
    write(u"backup.cfg"_s, "old\r\n");
    FileResult result;
    {
        const FileSizeLimit limit(3000);
        result = replaceWithCopy(path(u"source.cfg"_s), path(u"backup.cfg"_s));
    }
    QCOMPARE(result.reason, systemReason(EFBIG));
    QCOMPARE(read(u"backup.cfg"_s), QByteArray("old\r\n"));
    QCOMPARE(entries(), (QStringList{u"backup.cfg"_s, u"source.cfg"_s}));
#endif
}

void tst_FileOps::linkedDestinationKeepsItsLink() {
#ifdef Q_OS_WIN
    QSKIP("symbolic links need a privilege on Windows that a standard account lacks");
#else
    write(u"source.cfg"_s, "new\r\n");
    write(u"target.cfg"_s, "old\r\n");
    QVERIFY(QFile::link(path(u"target.cfg"_s), path(u"backup.cfg"_s)));
    const FileResult result = replaceWithCopy(path(u"source.cfg"_s), path(u"backup.cfg"_s));
    QVERIFY2(result.ok(), qPrintable(result.reason));
    QVERIFY(QFileInfo(path(u"backup.cfg"_s)).isSymLink());
    QCOMPARE(read(u"target.cfg"_s), QByteArray("new\r\n"));
#endif
}

// As cp refuses to write through a dangling link: the append, the backup
// (a copy) and the rendered picture (data) alike.
void tst_FileOps::danglingLinkIsRefusedAndLeftAsItIs_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("append") << u"append"_s;
    QTest::newRow("copy") << u"copy"_s;
    QTest::newRow("data") << u"data"_s;
}

void tst_FileOps::danglingLinkIsRefusedAndLeftAsItIs() {
#ifdef Q_OS_WIN
    QSKIP("symbolic links need a privilege on Windows that a standard account lacks");
#else
    QFETCH(QString, operation);
    write(u"source.cfg"_s, "new\r\n");
    QVERIFY(QFile::link(path(u"nowhere.cfg"_s), path(u"backup.cfg"_s)));
    const QString destination = path(u"backup.cfg"_s);
    const FileResult result = operation == u"append"_s ? appendToFile(destination, "bind\r\n")
                              : operation == u"copy"_s
                                  ? replaceWithCopy(path(u"source.cfg"_s), destination)
                                  : replaceWithData("picture", destination);
    QVERIFY(!result.ok());
    QCOMPARE(result.path, destination);
    QCOMPARE(result.reason,
             u"it is a link to a file that does not exist; nothing is written through it"_s);
    QCOMPARE(QFileInfo(destination).symLinkTarget(), path(u"nowhere.cfg"_s));
    QCOMPARE(entries(), (QStringList{u"backup.cfg"_s, u"source.cfg"_s}));
#endif
}

void tst_FileOps::listingSortsAndLeavesOutHiddenFiles() {
#ifdef Q_OS_WIN
    QSKIP("hidden files are dot files and links are symbolic links on POSIX; undecodable names are "
          "POSIX bytes");
#else
    for (const QString& name :
         {u"b.cfg"_s, u"Autoexec.cfg"_s, u"autoexec.cfg"_s, u"A.cfg"_s, u".hidden.cfg"_s})
        write(name, "x");
    QDir dir(m_dir->path());
    QVERIFY(dir.mkdir(u"q4base"_s));
    QVERIFY(dir.mkdir(u"Docs"_s));
    QVERIFY(dir.mkdir(u".steam"_s));
    QVERIFY(QFile::link(path(u"b.cfg"_s), path(u"linked.cfg"_s)));
    QVERIFY(QFile::link(path(u"q4base"_s), path(u"game"_s)));
    QVERIFY(QFile::link(path(u"nowhere"_s), path(u"dangling.cfg"_s)));
    // A name that is not valid UTF-8 could never be opened again by name.
    const QByteArray undecodable = QFile::encodeName(m_dir->path()) + "/bad\xE9name.cfg";
    const int made = ::open(undecodable.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    QVERIFY(made >= 0);
    ::close(made);

    const FolderListing files = listFolder(m_dir->path(), EntryKind::Files);
    QVERIFY(files.result.ok());
    QCOMPARE(QStringList(files.names.begin(), files.names.end()),
             (QStringList{u"A.cfg"_s, u"Autoexec.cfg"_s, u"autoexec.cfg"_s, u"b.cfg"_s,
                          u"linked.cfg"_s}));

    // Hidden folders stay: games live under such names.
    const FolderListing folders = listFolder(m_dir->path(), EntryKind::Folders);
    QVERIFY(folders.result.ok());
    QCOMPARE(QStringList(folders.names.begin(), folders.names.end()),
             (QStringList{u".steam"_s, u"Docs"_s, u"game"_s, u"q4base"_s}));
#endif
}

// Without regard to case, then by the names themselves, character by
// character as Qt compares text: a character beyond U+FFFF (here U+1D49C)
// comes before U+E000, unlike in the bytes of UTF-8.
void tst_FileOps::listingOrdersNamesAsTheirCharacters() {
#ifdef Q_OS_WIN
    QSKIP("a Windows folder holds one file of names that differ only in case");
#endif
    const QStringList names{u"b.cfg"_s,          u"\u00E4rger.cfg"_s, u"Zeta.cfg"_s,
                            u"\uE000.cfg"_s,     u"\u00C4rger.cfg"_s, u"\u00E9mile.cfg"_s,
                            u"\U0001D49C.cfg"_s, u"zeta.cfg"_s,       u"B.cfg"_s};
    for (const QString& name : names)
        write(name, "x");
    const FolderListing files = listFolder(m_dir->path(), EntryKind::Files);
    QVERIFY(files.result.ok());
    QCOMPARE(QStringList(files.names.begin(), files.names.end()),
             (QStringList{u"B.cfg"_s, u"b.cfg"_s, u"Zeta.cfg"_s, u"zeta.cfg"_s, u"\u00C4rger.cfg"_s,
                          u"\u00E4rger.cfg"_s, u"\u00E9mile.cfg"_s, u"\U0001D49C.cfg"_s,
                          u"\uE000.cfg"_s}));
}

void tst_FileOps::contentsHoldBothListingsOfOneScan() {
    write(u"b.cfg"_s, "x");
    write(u"A.cfg"_s, "x");
    QDir dir(m_dir->path());
    QVERIFY(dir.mkdir(u"q4base"_s));
    QVERIFY(dir.mkdir(u"Docs"_s));
    const FolderContents contents = listFolderContents(m_dir->path());
    QVERIFY(contents.result.ok());
    QCOMPARE(contents.folders, listFolder(m_dir->path(), EntryKind::Folders).names);
    QCOMPARE(contents.files, listFolder(m_dir->path(), EntryKind::Files).names);
    QCOMPARE(QStringList(contents.files.begin(), contents.files.end()),
             (QStringList{u"A.cfg"_s, u"b.cfg"_s}));

    const FolderContents missing = listFolderContents(path(u"gone"_s));
    QCOMPARE(missing.result.path, path(u"gone"_s));
    QVERIFY(missing.folders.empty() && missing.files.empty());
}

void tst_FileOps::pipesAreRefusedWithoutWaiting() {
#ifdef Q_OS_WIN
    QSKIP("named pipes in a folder are POSIX files");
#else
    // Nobody ever opens the other end: a blocking open or write would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(path(u"autoexec.cfg"_s)).constData(), 0644), 0);
    const FileResult appended = appendToFile(path(u"autoexec.cfg"_s), "bind\r\n");
    QVERIFY(!appended.ok());
    QCOMPARE(appended.path, path(u"autoexec.cfg"_s));

    const FileResult copied = replaceWithCopy(path(u"autoexec.cfg"_s), path(u"backup.cfg"_s));
    QVERIFY(!copied.ok());
    QCOMPARE(copied.reason, u"it is not a regular file"_s);
    QCOMPARE(entries(), QStringList{u"autoexec.cfg"_s});
#endif
}

void tst_FileOps::fileStartReadsRegularFilesUpToTheBound_data() {
    QTest::addColumn<QString>("kind"); // what lies at the path
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("refusal"); // empty: read; "*": any reason

    const QByteArray line = "bind n \"say hi\"\r\n";
    QTest::newRow("a normal file") << u"file"_s << line << 1024LL << line << false << QString();
    QTest::newRow("empty") << u"file"_s << QByteArray() << 4LL << QByteArray() << false
                           << QString();
    QTest::newRow("exactly the bound")
        << u"file"_s << QByteArray("abcd") << 4LL << QByteArray("abcd") << false << QString();
    QTest::newRow("over the bound")
        << u"file"_s << QByteArray("abcdef") << 4LL << QByteArray("abcd") << true << QString();
    // 8 GiB that take no room on the disk: reading it whole would not fit.
    QTest::newRow("a huge sparse file")
        << u"sparse"_s << line << qint64(1 << 20)
        << line + QByteArray((1 << 20) - line.size(), '\0') << true << QString();
    QTest::newRow("missing") << u"missing"_s << QByteArray() << 4LL << QByteArray() << false
                             << systemReason(ENOENT);
    QTest::newRow("a folder") << u"folder"_s << QByteArray() << 4LL << QByteArray() << false
                              << u"*"_s;
#ifndef Q_OS_WIN
    // Nobody opens the other end: a blocking open would never return.
    QTest::newRow("a FIFO") << u"fifo"_s << QByteArray() << 4LL << QByteArray() << false
                            << u"it is not a regular file"_s;
    QTest::newRow("a link to /dev/zero") << u"zero"_s << QByteArray() << 4LL << QByteArray()
                                         << false << u"it is not a regular file"_s;
#endif
}

void tst_FileOps::fileStartReadsRegularFilesUpToTheBound() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, maxBytes);
    QFETCH(QByteArray, expected);
    QFETCH(bool, cut);
    QFETCH(QString, refusal);
    const QString at = path(u"autoexec.cfg"_s);
    if (kind == u"file"_s) {
        write(u"autoexec.cfg"_s, content);
    } else if (kind == u"sparse"_s) {
        write(u"autoexec.cfg"_s, content);
        QFile file(at);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(8LL << 30));
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir(m_dir->path()).mkdir(u"autoexec.cfg"_s));
    }
#ifndef Q_OS_WIN
    else if (kind == u"fifo"_s) {
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0644), 0);
    } else if (kind == u"zero"_s) {
        QVERIFY(QFile::link(u"/dev/zero"_s, at));
    }
#endif

    const FileStart start = readFileStart(at, maxBytes);
    if (refusal.isEmpty()) {
        QVERIFY2(start.result.ok(), qPrintable(start.result.reason));
        QCOMPARE(start.bytes, expected);
        QCOMPARE(start.cut, cut);
    } else {
        QVERIFY(!start.result.ok());
        QCOMPARE(start.result.path, at);
        if (refusal != u"*"_s)
            QCOMPARE(start.result.reason, refusal);
        QVERIFY(start.bytes.isEmpty());
    }
}

void tst_FileOps::unreadableFolderIsReported_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("hooked");
    QTest::addColumn<QString>("expectedReason");
    QTest::newRow("missing") << u"gone"_s << false << systemReason(ENOENT);
    QTest::newRow("a file, not a folder") << u"plain.cfg"_s << false << systemReason(ENOTDIR);
    QTest::newRow("refused by the system") << u"q4base"_s << true << systemReason(EACCES);
}

void tst_FileOps::unreadableFolderIsReported() {
    QFETCH(QString, folder);
    QFETCH(bool, hooked);
    QFETCH(QString, expectedReason);
    write(u"plain.cfg"_s, "x");
    QVERIFY(QDir(m_dir->path()).mkdir(u"q4base"_s));
    std::unique_ptr<FaultAt> hook;
    if (hooked)
        hook = std::make_unique<FaultAt>(FileStep::Open);
    const FolderListing listing = listFolder(path(folder), EntryKind::Files);
    QCOMPARE(listing.result.path, path(folder));
    QCOMPARE(listing.result.reason, expectedReason);
    QVERIFY(listing.names.empty());
}

QTEST_GUILESS_MAIN(tst_FileOps)
#include "tst_file_ops.moc"
