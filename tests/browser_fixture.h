#pragma once

// A program for the browser window tests whose drives are temporary folders,
// laid out as the real table is: z: is the whole temporary folder, c: is its
// "home/player" inside it, and the working folder is "work" on z:. Messages
// go to a recorder; file faults are cleared when the fixture goes.

#include "config_tools/frm_backup.h"
#include "config_tools/frm_copy.h"
#include "files/drive_table_p.h"
#include "files/drives.h"
#include "files/fault_hook_p.h"
#include "files/file_ops.h"
#include "forms/message_box.h"
#include "program_fixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class BrowserFixture : public ProgramFixture {
public:
    BrowserFixture()
        : m_savedWorkingFolder(QDir::currentPath()) {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("home/player"));
        root.mkpath(QStringLiteral("work"));
        QDir::setCurrent(path(QStringLiteral("work")));
        setDrives(
            {hueloom::files::makeDrive(QStringLiteral("c:"), path(QStringLiteral("home/player"))),
             hueloom::files::makeDrive(QStringLiteral("z:"), m_dir.path())});
    }
    ~BrowserFixture() {
        program.reset();
        hueloom::files::setFaultHook({});
        hueloom::files::setDrivesWantedHook({});
        hueloom::files::setMappedFolders({});
        hueloom::files::setDriveTable({});
        QDir::setCurrent(m_savedWorkingFolder);
    }
    BrowserFixture(const BrowserFixture&) = delete;
    BrowserFixture& operator=(const BrowserFixture&) = delete;

    static void setDrives(hueloom::files::DriveTable drives) {
        hueloom::files::setDriveTable(std::move(drives));
    }

    // A native path inside the temporary folder; empty for the folder itself.
    QString path(const QString& relative = {}) const {
        return QDir::toNativeSeparators(QDir::cleanPath(
            relative.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(relative)));
    }
    QString cRoot() const { return path(QStringLiteral("home/player")); }

    void write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(relative));
    }
    QByteArray read(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Everything in a folder, hidden names too, so a stray temporary shows.
    QStringList entries(const QString& relative) const {
        return QDir(path(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QWidget* copyWindow() const { return program->frmCopy().form().window(); }
    QWidget* backupWindow() const { return program->frmBackup().form().window(); }

    void clickButton(const QString& name) const {
        QTest::mouseClick(mainWindow()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // Opens "Copy Quake4Config" as a player does, with text in the preview box.
    QWidget* openCopy(const QString& preview) const {
        setPreview(preview);
        clickButton(QStringLiteral("Cfgfile"));
        return copyWindow();
    }
    QWidget* openBackup() const {
        clickButton(QStringLiteral("cmdBackup"));
        return backupWindow();
    }
    void setPreview(const QString& text) const {
        mainWindow()->findChild<QLineEdit*>(QStringLiteral("txtPreview"))->setText(text);
    }

    static QStringList rows(QListView* list) {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts.append(list->model()->index(row, 0).data().toString());
        return texts;
    }
    static QModelIndex rowNamed(QListView* list, const QString& text) {
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        if (found.isEmpty())
            qFatal("no row %s", qPrintable(text));
        return found.front();
    }
    // Clicks an entry of a list with the mouse.
    static void clickRow(QListView* list, const QString& text) {
        const QModelIndex index = rowNamed(list, text);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // A double-click as the system delivers it: press, release, double-click,
    // release (QTest's own sends the double-click event alone).
    static void doubleClickRow(QListView* list, const QString& text) {
        const QModelIndex index = rowNamed(list, text);
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
    }

private:
    QTemporaryDir m_dir;
    QString m_savedWorkingFolder;
};
