// Pictures of every window as a player first sees it, written next to the
// test binary for people to look at (and for the README). No pixel is
// compared here: this only checks that each window renders at its size.

#include "app/program.h"
#include "config_tools/frm_backup.h"
#include "config_tools/frm_copy.h"
#include "custom_colours/frm_custom_colors.h"
#include "files/drives.h"
#include "ingame_preview/preview_window.h"
#include "main_window/frm_hueloom.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Screenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { hueloom::app::initialiseProgramRuntime(); }
    void everyWindow();
};

void tst_Screenshots::everyWindow() {
    // A small made-up machine, so the pictures never show the real folders.
    QTemporaryDir home;
    QTemporaryDir game;
    QVERIFY(home.isValid() && game.isValid());
    QVERIFY(QDir(game.path()).mkpath(u"q4base"_s));
    for (const QString& name : {u"autoexec.cfg"_s, u"Quake4Config.cfg"_s, u"readme.txt"_s}) {
        QFile file(game.filePath(u"q4base/"_s + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    hueloom::files::setDriveTable({hueloom::files::makeDrive(u"c:"_s, home.path()),
                                   hueloom::files::makeDrive(u"d:"_s, game.path())});

    hueloom::app::Program program;
    program.start();
    QWidget* main = program.frmHueloom().form().window();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    auto* name = main->findChild<QLineEdit*>(u"txtNamebox"_s);
    QTest::keyClicks(name, u"Vex"_s);
    QTest::mouseClick(main->findChild<QPushButton*>(u"color_1"_s), Qt::LeftButton);
    QTest::keyClicks(name, u"tor"_s);
    QTest::mouseClick(main->findChild<QPushButton*>(u"cmdIcon_5"_s), Qt::LeftButton);
    QTest::mouseClick(main->findChild<QPushButton*>(u"cmdGenerate"_s), Qt::LeftButton);

    const struct {
        hueloom::forms::Form& form;
        QString file;
    } windows[] = {
        {program.frmHueloom().form(), u"main_window.png"_s},
        {program.frmCustomColors().form(), u"custom_colours.png"_s},
        {program.frmCopy().form(), u"copy_window.png"_s},
        {program.frmBackup().form(), u"backup_window.png"_s},
    };
    for (const auto& window : windows) {
        window.form.show();
        if (&window.form == &program.frmCopy().form()) {
            window.form.folderList("dirDirectory1").setPath(game.filePath(u"q4base"_s));
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.form.window()));
        const QPixmap picture = window.form.window()->grab();
        QCOMPARE(picture.deviceIndependentSize().toSize(), window.form.window()->size());
        const QString path = QDir::current().absoluteFilePath(window.file);
        QVERIFY(picture.save(path));
        qInfo("%s", qPrintable(path));
    }

    program.showPreview();
    QWidget* preview = &program.preview();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const QString path = QDir::current().absoluteFilePath(u"ingame_preview.png"_s);
    QVERIFY(preview->grab().save(path));
    qInfo("%s", qPrintable(path));
    hueloom::files::setDriveTable({});
}

QTEST_MAIN(tst_Screenshots)
#include "tst_screenshots.moc"
