// Paths from a mod's files stay inside the installation.

#include "game_fonts/inside_path.h"

#include <QTest>

using namespace hueloom::game_fonts;
using namespace Qt::StringLiterals;

class TestInsidePath : public QObject {
    Q_OBJECT

private slots:
    void keepsPathsInsideAndRefusesTheRest_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("inside"); // null: refused

        QTest::newRow("plain") << u"gfx/icons/dmg.tga"_s << u"gfx/icons/dmg.tga"_s;
        QTest::newRow("case kept") << u"GFX/Icons/Dmg"_s << u"GFX/Icons/Dmg"_s;
        QTest::newRow("backslashes") << u"gfx\\icons\\dmg"_s << u"gfx/icons/dmg"_s;
        QTest::newRow("empty and dot parts dropped") << u"gfx//./icons/"_s << u"gfx/icons"_s;
        QTest::newRow("dots inside a name") << u"gfx/a..b/..c.tga"_s << u"gfx/a..b/..c.tga"_s;
        QTest::newRow("a device word inside a name")
            << u"gfx/icons/console.tga"_s << u"gfx/icons/console.tga"_s;

        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only dots and slashes") << u"./."_s << QString();
        QTest::newRow("absolute") << u"/etc/passwd"_s << QString();
        QTest::newRow("absolute picture") << u"/home/player/secret.tga"_s << QString();
        QTest::newRow("UNC") << u"\\\\host\\share\\a.tga"_s << QString();
        QTest::newRow("UNC with slashes") << u"//host/share/a.tga"_s << QString();
        QTest::newRow("root of the drive") << u"\\Windows\\win.ini"_s << QString();
        QTest::newRow("drive letter") << u"C:/Windows/win.ini"_s << QString();
        QTest::newRow("drive-relative") << u"c:gfx/a.tga"_s << QString();
        QTest::newRow("stream of a file") << u"gfx/a.tga:hidden"_s << QString();
        QTest::newRow("parent") << u"../../etc/passwd"_s << QString();
        QTest::newRow("parent in the middle") << u"gfx/../../a.tga"_s << QString();
        QTest::newRow("parent with backslashes") << u"gfx\\..\\..\\a.tga"_s << QString();
        QTest::newRow("parent as Windows trims it") << u"gfx/.. /a.tga"_s << QString();
        QTest::newRow("three dots") << u"gfx/.../a.tga"_s << QString();
        QTest::newRow("NUL") << u"gfx/a.tga\u0000.png"_s << QString();
        QTest::newRow("device") << u"gfx/con.tga"_s << QString();
        QTest::newRow("device in any case") << u"gfx/Nul"_s << QString();
        QTest::newRow("numbered device") << u"gfx/COM1.tga"_s << QString();
        QTest::newRow("printer device") << u"lpt9/a.tga"_s << QString();
    }

    void keepsPathsInsideAndRefusesTheRest() {
        QFETCH(QString, path);
        QFETCH(QString, inside);
        const std::optional<QString> got = pathInsideInstallation(path);
        if (inside.isNull()) {
            QVERIFY2(!got, qPrintable(got.value_or(QString())));
        } else {
            QVERIFY(got);
            QCOMPARE(*got, inside);
        }
    }
};

QTEST_GUILESS_MAIN(TestInsidePath)
#include "tst_inside_path.moc"
