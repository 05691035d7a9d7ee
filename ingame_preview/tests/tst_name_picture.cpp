// The name as the game draws it, read back from the picture's pixels: each
// run of letters in its colour, icons where the game has them, nothing for
// a key it does not know.

#include "ingame_preview/colour_words.h"
#include "ingame_preview/name_picture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace hueloom::ingame_preview;

namespace {

// The text colours met along the middle band of the name's panel, left to
// right, each once per run: pixels close to a pure colour count as it.
QStringList coloursAlong(const QImage& image) {
    const struct {
        QRgb colour;
        const char16_t* name;
    } kinds[] = {{0xffffffff, u"white"},
                 {0xffff0000, u"red"},
                 {0xff0000ff, u"blue"},
                 {0xff00ff00, u"green"},
                 {0xffffff00, u"yellow"}};
    QStringList seen;
    // The glyphs' bodies lie across the middle of the game's panel.
    const int top = image.height() * 20 / 100;
    const int bottom = image.height() * 50 / 100;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            const QRgb pixel = image.pixel(x, y);
            for (const auto& kind : kinds) {
                const int off = std::max({std::abs(qRed(pixel) - qRed(kind.colour)),
                                          std::abs(qGreen(pixel) - qGreen(kind.colour)),
                                          std::abs(qBlue(pixel) - qBlue(kind.colour))});
                const QString name = QString::fromUtf16(kind.name);
                if (off < 24 && (seen.isEmpty() || seen.last() != name))
                    seen.append(name);
            }
        }
    }
    return seen;
}

QImage paintedWhole(const NamePicture& picture) {
    QImage image(picture.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.paint(painter, QRectF(QPointF(), picture.size()));
    return image;
}

} // namespace

class tst_NamePicture : public QObject {
    Q_OBJECT
private slots:
    void runsShowInTheirColours_data();
    void runsShowInTheirColours();
    void iconsTakeRoomOnlyWhereTheGameDrawsThem();
    void noNameSaysTheMainWindowIsClosed();
    void scaleMultipliesTheSize();
    void marksWhereServersCutALongName_data();
    void marksWhereServersCutALongName();
    void consoleRowAloneIsTheConsolesLine();
    void tabsTakeTheRoomTheirLineGivesThem();
    void runsSitWhereTheWholeLineWouldSetThem();
    void aPictureMadeAfterAnotherIsTheSameAsAFreshOne_data();
    void aPictureMadeAfterAnotherIsTheSameAsAFreshOne();
    void readAloudNamesTheColours_data();
    void readAloudNamesTheColours();
};

void tst_NamePicture::runsShowInTheirColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("colours");
    QTest::newRow("plain name in the place's white") << u"Vex"_s << QStringList{u"white"_s};
    QTest::newRow("red then blue") << u"^1Vex^4tor"_s << QStringList{u"red"_s, u"blue"_s};
    QTest::newRow("^0 goes back to white") << u"^1Ve^0x"_s << QStringList{u"red"_s, u"white"_s};
    QTest::newRow("custom colours") << u"^c090Ve^c990x"_s << QStringList{u"green"_s, u"yellow"_s};
    QTest::newRow("a code cut short is drawn as text") << u"^2Vex^c9"_s << QStringList{u"green"_s};
}

void tst_NamePicture::runsShowInTheirColours() {
    QFETCH(QString, name);
    QFETCH(QStringList, colours);
    const QImage image = renderNamePicture(name, 2);
    QCOMPARE(coloursAlong(image), colours);
}

void tst_NamePicture::iconsTakeRoomOnlyWhereTheGameDrawsThem() {
    const QString name = u"Vextor the Unbound"_s;
    const int plain = renderNamePicture(name, 1).width();
    QVERIFY(renderNamePicture(name + u"^Iw06"_s, 1).width() > plain); // the rocket launcher
    QVERIFY(renderNamePicture(name + u"^iw09"_s, 1).width() > plain); // our own picture
    QVERIFY(renderNamePicture(name + u"^idm0"_s, 1).width() > plain); // a marker with its key
    QCOMPARE(renderNamePicture(name + u"^Iqqq"_s, 1).width(), plain); // unknown: nothing
    // The game's code writes these, but nothing defines them.
    QCOMPARE(renderNamePicture(name + u"^ixxx^ids0"_s, 1).width(), plain);
    // A menu's icon is the game's own.
    QVERIFY(renderNamePicture(name + u"^iarr"_s, 1).width() > plain);
    QVERIFY(!iconPicture(u"w06"_s, 20).isNull());
    QVERIFY(iconPicture(u"qqq"_s, 20).isNull());
    // Where an installation is read, its definitions decide: a mod's "qqq"
    // draws (a marker with its key), and a "w06" it lacks takes no room.
    const auto modOnly = [](QByteArrayView key) { return key == "qqq"; };
    const auto width = [&](const QString& text) {
        return renderNamePicture(NamePicture(text, NamePicture::Parts::GameOnly, nullptr, modOnly),
                                 1)
            .width();
    };
    const int plainGameOnly = width(name);
    QVERIFY(width(name + u"^iqqq"_s) > plainGameOnly);
    QCOMPARE(width(name + u"^iw06"_s), plainGameOnly);
}

void tst_NamePicture::noNameSaysTheMainWindowIsClosed() {
    const NamePicture picture(std::nullopt);
    QVERIFY(picture.gamePieces().empty());
    QVERIFY(picture.size().width() > 200);
}

void tst_NamePicture::scaleMultipliesTheSize() {
    const QImage one = renderNamePicture(u"^1Vex"_s, 1);
    const QImage three = renderNamePicture(u"^1Vex"_s, 3);
    QCOMPARE(three.size(), one.size() * 3);
}

void tst_NamePicture::marksWhereServersCutALongName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("marked");
    const QString kept = u"^1"_s + QString(1021, u'x');
    QTest::newRow("1023 bytes, all kept") << kept << false;
    QTest::newRow("1024 bytes, one cut") << kept + u'x' << true;
    // Servers count up to the first byte 255 or NUL, where the name ends.
    QTest::newRow("byte 255 before 1023 bytes")
        << u"^1"_s + QString(500, u'x') + u'\u00FF' + QString(600, u'x') << false;
    QTest::newRow("NUL before 1023 bytes")
        << u"^1"_s + QString(500, u'x') + QChar(0) + QString(600, u'x') << false;
    QTest::newRow("byte 255 after 1023 bytes") << kept + u"x\u00FF"_s << true;
}

// The mark, in its own colour, stands where the kept bytes end; the name
// is drawn at its own size, never squeezed to fit.
void tst_NamePicture::marksWhereServersCutALongName() {
    QFETCH(QString, name);
    QFETCH(bool, marked);
    const QImage image = renderNamePicture(name, 1);
    QCOMPARE(image.height(), renderNamePicture(u"x"_s, 1).height());
    const int kept = renderNamePicture(u"^1"_s + QString(1021, u'x'), 1).width();
    int markColumn = -1;
    for (int x = 0; x < image.width() && markColumn < 0; ++x) {
        for (int y = 0; y < image.height() / 2 && markColumn < 0; ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 60 && qGreen(pixel) < 130 &&
                qBlue(pixel) < 100)
                markColumn = x;
        }
    }
    QCOMPARE(markColumn >= 0, marked);
    if (marked) {
        // Where the kept name's line ends, within a character.
        QVERIFY2(std::abs(markColumn - (kept - 12)) < 12,
                 qPrintable(u"%1 %2"_s.arg(markColumn).arg(kept)));
        QVERIFY(image.width() > kept);
    }
}

void tst_NamePicture::consoleRowAloneIsTheConsolesLine() {
    const hueloom::game_text::EncodedName name(u"^1Vex^7tor"_s);
    const NamePicture console(&name, NamePicture::Parts::ConsoleOnly);
    const NamePicture both(&name);
    QVERIFY(console.gamePieces().empty());
    QCOMPARE(console.consolePieces(), both.consolePieces());
    QVERIFY(console.size().height() < both.size().height() / 2);
    QVERIFY(coloursAlong(paintedWhole(console)).contains(u"red"_s));
}

void tst_NamePicture::aPictureMadeAfterAnotherIsTheSameAsAFreshOne_data() {
    QTest::addColumn<std::optional<QString>>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("a letter typed") << std::optional(u"^1Vex^7to"_s) << u"^1Vex^7tor"_s;
    QTest::newRow("a letter taken away") << std::optional(u"^1Vex^7tor"_s) << u"^1Vex^7to"_s;
    QTest::newRow("same letters, other colours")
        << std::optional(u"^1Vex^4tor"_s) << u"^4Vex^1tor"_s;
    QTest::newRow("a run split by a code") << std::optional(u"AVATAR"_s) << u"AVA^2TAR"_s;
    QTest::newRow("an icon taken away") << std::optional(u"Vex^Iw06tor"_s) << u"Vextor"_s;
    QTest::newRow("after no name") << std::optional<QString>() << u"^3Vex"_s;
}

void tst_NamePicture::aPictureMadeAfterAnotherIsTheSameAsAFreshOne() {
    QFETCH(std::optional<QString>, before);
    QFETCH(QString, after);
    for (const auto parts : {NamePicture::Parts::GameAndConsole, NamePicture::Parts::GameOnly}) {
        const NamePicture previous(before, parts);
        const NamePicture following(after, parts, &previous);
        const NamePicture fresh(after, parts);
        QCOMPARE(following.size(), fresh.size());
        QCOMPARE(paintedWhole(following), paintedWhole(fresh));
    }
}

// Each run is placed by the advances of its characters; drawn whole, the
// line must come out just as wide, or colours would land on the wrong
// letters. Kerning ("AV", "To") and ligatures ("ffi") would break that.
void tst_NamePicture::runsSitWhereTheWholeLineWouldSetThem() {
    const QString visible = u"AVATAR To ffi Wa"_s;
    QString name;
    for (qsizetype i = 0; i < visible.size(); ++i)
        name += u"^%1"_s.arg(i % 9 + 1) + visible.at(i);
    const QFont font = NamePicture::gameFont();
    const DrawnLine line(hueloom::game_text::drawnPieces(name, hueloom::game_text::Surface::Game),
                         font);
    QCOMPARE(line.pieces().size(), std::size_t(visible.size()));
    QCOMPARE(line.size().width(), QFontMetricsF(font).horizontalAdvance(visible));
}

void tst_NamePicture::readAloudNamesTheColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("words");
    QTest::newRow("two runs") << u"^1Vex^7tor"_s << u"Vex in red, tor in white"_s;
    QTest::newRow("icon") << u"^4a^Iw06"_s << u"a in blue, a rocket launcher icon"_s;
    QTest::newRow("nothing drawn") << u"^1"_s << u"nothing"_s;
}

void tst_NamePicture::readAloudNamesTheColours() {
    QFETCH(QString, name);
    QFETCH(QString, words);
    QCOMPARE(readAloud(NamePicture(name).gamePieces()), words);
}

// The game's line gives a tab a blank's room (its font's glyph, which a
// system font lacks), the console the blanks up to its next multiple of 4
// columns: the picture is as wide as what it draws, and draws all of it.
void tst_NamePicture::tabsTakeTheRoomTheirLineGivesThem() {
    const QString tabs = u"Vextor\t\t\tVextor"_s;
    const auto picture = [](const QString& name, NamePicture::Parts parts) {
        return renderNamePicture(NamePicture(name, parts), 1);
    };
    QCOMPARE(picture(tabs, NamePicture::Parts::GameOnly),
             picture(u"Vextor   Vextor"_s, NamePicture::Parts::GameOnly));
    // From column 6: to 8, 12 and 16.
    QCOMPARE(picture(tabs, NamePicture::Parts::ConsoleOnly),
             picture(u"Vextor          Vextor"_s, NamePicture::Parts::ConsoleOnly));
}

QTEST_MAIN(tst_NamePicture)
#include "tst_name_picture.moc"
