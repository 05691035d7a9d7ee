// What the game draws for a name, on its surfaces and in its console, item
// by item as the places lay it out, the name as team games show it, the two
// counts, the picture keys, and the bytes of the bind line. Row names say
// which part of the behaviour they check.

#include "game_text/bind_line.h"
#include "game_text/console_picture.h"
#include "game_text/drawn_items.h"
#include "game_text/drawn_text.h"
#include "game_text/encoded_name.h"
#include "game_text/icons.h"
#include "game_text/windows_1252.h"
#include "test_printers.h"

#include <QTest>

using namespace hueloom::game_text;
using namespace Qt::StringLiterals;

class tst_GameTextDrawing : public QObject {
    Q_OBJECT
private slots:
    void guiDrawsEveryCode_data();
    void guiDrawsEveryCode();
    void consoleAppliesOnlyColourDigits_data();
    void consoleAppliesOnlyColourDigits();
    void consolePutsEachCharacterInItsCell_data();
    void consolePutsEachCharacterInItsCell();
    void zeroGoesBackToThePlacesColour();
    void itemsCarryWhatALineBreakNeeds_data();
    void itemsCarryWhatALineBreakNeeds();
    void itemsKeepThePlacesAlphaAndAskWhichIconsDraw();
    void teamGamesRemoveEveryCode_data();
    void teamGamesRemoveEveryCode();
    void countsFollowTheGame_data();
    void countsFollowTheGame();
    void iconKeysTheGameDefines_data();
    void iconKeysTheGameDefines();
    void windows1252Bytes_data();
    void windows1252Bytes();
    void everyByteDecodesAndEncodesBack();
    void bindLineKeepsEveryCharacter_data();
    void bindLineKeepsEveryCharacter();
};

void tst_GameTextDrawing::guiDrawsEveryCode_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("drawn: no codes, the place's colour (white)")
        << u"Vex"_s << QStringList{u"\"Vex\" 1,1,1 @0+3"_s};
    QTest::newRow("colour table: ^1-^9 and ^:")
        << u"^1a^2b^3c^4d^5e^6f^7g^8h^9i^:j"_s
        << QStringList{u"\"a\" 1,0,0 @2+1"_s,  u"\"b\" 0,1,0 @5+1"_s,
                       u"\"c\" 1,1,0 @8+1"_s,  u"\"d\" 0,0,1 @11+1"_s,
                       u"\"e\" 0,1,1 @14+1"_s, u"\"f\" 1,0,1 @17+1"_s,
                       u"\"g\" 1,1,1 @20+1"_s, u"\"h\" 0.5,0.5,0.5 @23+1"_s,
                       u"\"i\" 0,0,0 @26+1"_s, u"\"j\" 0.94,0.62,0.05 @29+1"_s};
    QTest::newRow("drawn: ^r and ^R reset like ^0")
        << u"^1a^rb^2c^Rd"_s
        << QStringList{u"\"a\" 1,0,0 @2+1"_s, u"\"b\" 1,1,1 @5+1"_s, u"\"c\" 0,1,0 @8+1"_s,
                       u"\"d\" 1,1,1 @11+1"_s};
    QTest::newRow("drawn: one colour merges across codes")
        << u"^1a^1b"_s << QStringList{u"\"ab\" 1,0,0 @2+4"_s};

    // "^+" and "^-" move a step that every colour code resets; the step adds
    // up unclamped and only the drawn colour is clamped.
    QTest::newRow("drawn: ^+ adds 0.1, cumulative")
        << u"^4a^+b^+c"_s
        << QStringList{u"\"a\" 0,0,1 @2+1"_s, u"\"b\" 0.1,0.1,1 @5+1"_s, u"\"c\" 0.2,0.2,1 @8+1"_s};
    QTest::newRow("drawn: ^- takes 0.1, cumulative")
        << u"a^-b^-^-c"_s
        << QStringList{u"\"a\" 1,1,1 @0+1"_s, u"\"b\" 0.9,0.9,0.9 @3+1"_s,
                       u"\"c\" 0.7,0.7,0.7 @8+1"_s};
    QTest::newRow("drawn: a colour code resets the step")
        << u"^+^+^1a^2^+b"_s << QStringList{u"\"a\" 1,0,0 @6+1"_s, u"\"b\" 0.1,1,0.1 @11+1"_s};
    QTest::newRow("drawn: the step is clamped only when drawn")
        << u"^9^-^+a^-^-^+^+^+b"_s
        << QStringList{u"\"a\" 0,0,0 @6+1"_s, u"\"b\" 0.1,0.1,0.1 @17+1"_s};

    QTest::newRow("drawn: ^cRGB, each digit a ninth")
        << u"^c950a"_s << QStringList{u"\"a\" 1,0.556,0 @5+1"_s};
    QTest::newRow("drawn: ^c reads a non-digit by its code, clamped when drawn")
        << u"^c9x0a"_s << QStringList{u"\"a\" 1,1,0 @5+1"_s};
    QTest::newRow("drawn: ^c below '0' stays below zero under ^+")
        << u"^c!!!a^+b"_s << QStringList{u"\"ab\" 0,0,0 @5+4"_s};
    QTest::newRow("drawn: ^c takes any bytes, a caret too")
        << u"^c^12a"_s << QStringList{u"\"a\" 1,0.111,0.222 @5+1"_s};

    QTest::newRow("codes: ^^ is a caret, the second caret starts a code")
        << u"^2^^1a"_s << QStringList{u"\"^\" 0,1,0 @2+1"_s, u"\"a\" 1,0,0 @5+1"_s};
    QTest::newRow("codes: another character after ^ is text")
        << u"^xa"_s << QStringList{u"\"^xa\" 1,1,1 @0+3"_s};
    QTest::newRow("codes: ^c cut short by the end is text")
        << u"ab^c12"_s << QStringList{u"\"ab^c12\" 1,1,1 @0+6"_s};
    QTest::newRow("codes: ^i cut short by the end is text")
        << u"^iw0"_s << QStringList{u"\"^iw0\" 1,1,1 @0+4"_s};
    QTest::newRow("codes: ^n cut short and a lone caret are text")
        << u"^1a^n"_s << QStringList{u"\"a^n\" 1,0,0 @2+3"_s};
    QTest::newRow("codes: a NUL ends the text")
        << u"a^1b\0c"_s << QStringList{u"\"a\" 1,1,1 @0+1"_s, u"\"b\" 1,0,0 @3+1"_s};

    QTest::newRow("drawn: ^nD runs the next code D times")
        << u"^4^n3^+a"_s << QStringList{u"\"a\" 0.3,0.3,1 @7+1"_s};
    QTest::newRow("drawn: ^n0 skips the next code")
        << u"^1^n0^2a"_s << QStringList{u"\"a\" 1,0,0 @7+1"_s};
    QTest::newRow("drawn: ^n repeats at most 9 times")
        << u"^9^n:^+a"_s << QStringList{u"\"a\" 0.9,0.9,0.9 @7+1"_s};
    QTest::newRow("drawn: ^n before text does nothing")
        << u"^1^n5ab"_s << QStringList{u"\"ab\" 1,0,0 @5+2"_s};
    QTest::newRow("drawn: repeats add up along a chain of ^n")
        << u"^9^n2^n3^+a"_s << QStringList{u"\"a\" 0.4,0.4,0.4 @10+1"_s};

    QTest::newRow("drawn: an icon in the current colour")
        << u"a^1^iw06b"_s
        << QStringList{u"\"a\" 1,1,1 @0+1"_s, u"[w06] 1,0,0 @3+5"_s, u"\"b\" 1,0,0 @8+1"_s};
    QTest::newRow("drawn: ^I works as ^i") << u"^Iw00"_s << QStringList{u"[w00] 1,1,1 @0+5"_s};
    QTest::newRow("drawn: ^n repeats an icon")
        << u"^n3^iw01"_s
        << QStringList{u"[w01] 1,1,1 @3+5"_s, u"[w01] 1,1,1 @3+5"_s, u"[w01] 1,1,1 @3+5"_s};
    QTest::newRow("drawn: an unknown icon draws nothing but takes its bytes")
        << u"a^iabcb"_s << QStringList{u"\"ab\" 1,1,1 @0+7"_s};
    QTest::newRow("drawn: icon keys are case-sensitive") << u"^iW06"_s << QStringList{};

    QTest::newRow("Windows-1252: a character the game lacks is drawn as ?")
        << u"a\U0001F600b\u00E9"_s << QStringList{u"\"a?b\u00E9\" 1,1,1 @0+5"_s};
}

void tst_GameTextDrawing::guiDrawsEveryCode() {
    QFETCH(QString, name);
    QFETCH(QStringList, pieces);
    QCOMPARE(describe(drawnPieces(name, Surface::Game)), pieces);
}

void tst_GameTextDrawing::consoleAppliesOnlyColourDigits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("console: text starts in the console's orange")
        << u"Vex"_s << QStringList{u"\"Vex\" 0.94,0.62,0.05 @0+3"_s};
    QTest::newRow("console: digits from the table, ^0 back to orange")
        << u"^1a^9b^0c^:d"_s
        << QStringList{u"\"a\" 1,0,0 @2+1"_s, u"\"b\" 0,0,0 @5+1"_s,
                       u"\"cd\" 0.94,0.62,0.05 @8+4"_s};
    QTest::newRow("console: ^r is hidden and resets nothing")
        << u"^1a^rb"_s << QStringList{u"\"ab\" 1,0,0 @2+4"_s};
    QTest::newRow("console: ^+, ^c, ^i and ^n are hidden and change nothing")
        << u"^1a^+^c009^iw01^n3b"_s << QStringList{u"\"ab\" 1,0,0 @2+17"_s};
    QTest::newRow("console: ^n does not repeat")
        << u"^n2^1a"_s << QStringList{u"\"a\" 1,0,0 @5+1"_s};
    QTest::newRow("codes: ^^ is a caret in the console too")
        << u"^^1a"_s << QStringList{u"\"^\" 0.94,0.62,0.05 @0+1"_s, u"\"a\" 1,0,0 @3+1"_s};
}

void tst_GameTextDrawing::consoleAppliesOnlyColourDigits() {
    QFETCH(QString, name);
    QFETCH(QStringList, pieces);
    QCOMPARE(describe(drawnPieces(name, Surface::Console, kBlack)), pieces);
}

// The console's cells: "row,column:character", and the colour where it is
// not the console's orange.
void tst_GameTextDrawing::consolePutsEachCharacterInItsCell_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("console: one cell a character")
        << u"ab"_s << QStringList{u"0,0:a"_s, u"0,1:b"_s};
    QTest::newRow("console: a colour digit colours what follows")
        << u"a^1b"_s << QStringList{u"0,0:a"_s, u"0,1:b 1,0,0"_s};
    QTest::newRow("console: a tab goes to the next multiple of 4 columns")
        << u"a\tb"_s << QStringList{u"0,0:a"_s, u"0,4:b"_s};
    QTest::newRow("console: a line feed starts a new line")
        << u"ab\ncd"_s << QStringList{u"0,0:a"_s, u"0,1:b"_s, u"1,0:c"_s, u"1,1:d"_s};
    QTest::newRow("console: a carriage return goes back to column 0")
        << u"abc\rX"_s << QStringList{u"0,0:X"_s, u"0,1:b"_s, u"0,2:c"_s};
    QTest::newRow("console: CR LF is one line end")
        << u"a\r\nb"_s << QStringList{u"0,0:a"_s, u"1,0:b"_s};
    QTest::newRow("console: wraps after 78 columns") << QString(78, u'a') + u"b"_s << [] {
        QStringList cells;
        for (int column = 0; column < 78; ++column)
            cells.append(u"0,%1:a"_s.arg(column));
        return cells << u"1,0:b"_s;
    }();
    QTest::newRow("console: a line feed right at the edge starts one line")
        << QString(78, u'a') + u"\nb"_s << [] {
               QStringList cells;
               for (int column = 0; column < 78; ++column)
                   cells.append(u"0,%1:a"_s.arg(column));
               return cells << u"1,0:b"_s;
           }();
}

void tst_GameTextDrawing::consolePutsEachCharacterInItsCell() {
    QFETCH(QString, name);
    QFETCH(QStringList, cells);
    QStringList found;
    for (const ConsoleCell& cell : consoleCells(EncodedName(name))) {
        QString text = u"%1,%2:"_s.arg(cell.row).arg(cell.column) + characterOf(cell.byte);
        if (cell.colour != kConsoleOrange)
            text += u' ' + describe(cell.colour);
        found.append(text);
    }
    QCOMPARE(found, cells);
}

void tst_GameTextDrawing::zeroGoesBackToThePlacesColour() {
    // drawn: ^0 is the colour the text was given, not black.
    const Rgb hudBlue{0.2f, 0.4f, 0.6f};
    QCOMPARE(describe(drawnPieces(u"a^1b^0c"_s, Surface::Game, hudBlue)),
             (QStringList{u"\"a\" 0.2,0.4,0.6 @0+1"_s, u"\"b\" 1,0,0 @3+1"_s,
                          u"\"c\" 0.2,0.4,0.6 @6+1"_s}));
}

void tst_GameTextDrawing::itemsCarryWhatALineBreakNeeds_data() {
    QTest::addColumn<QByteArray>("text");
    // Each item: its glyph or [key], the bytes it comes from, then the last
    // code before it and the last that is no icon.
    QTest::addColumn<QStringList>("items");
    QTest::newRow("glyphs, no code") << QByteArray("AB") << QStringList{u"A 0+1 |"_s, u"B 1+1 |"_s};
    QTest::newRow("a colour, then an icon")
        << QByteArray("^1A^iw06B")
        << QStringList{u"A 2+1 ^1|^1"_s, u"[w06] 3+5 ^1|^1"_s, u"B 8+1 ^iw06|^1"_s};
    QTest::newRow("a repeated icon: the chain whole, each repeat from the icon's bytes")
        << QByteArray("^n2^iw06A")
        << QStringList{u"[w06] 3+5 |"_s, u"[w06] 3+5 |"_s, u"A 8+1 ^n2^iw06|"_s};
    QTest::newRow("a repeat before text is a code of its own")
        << QByteArray("^1^n3A") << QStringList{u"A 5+1 ^n3|^n3"_s};
    QTest::newRow("an icon nothing draws is still the last code")
        << QByteArray("^2^iabcA") << QStringList{u"A 7+1 ^iabc|^2"_s};
    QTest::newRow("a caret that starts no code is a glyph")
        << QByteArray("^^1A") << QStringList{u"^ 0+1 |"_s, u"A 3+1 ^1|^1"_s};
    QTest::newRow("a NUL ends the text") << QByteArray("A\0^1B", 5) << QStringList{u"A 0+1 |"_s};
}

void tst_GameTextDrawing::itemsCarryWhatALineBreakNeeds() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, items);
    const auto bytesOf = [&](ByteSpan span) {
        return QString::fromLatin1(text.mid(span.start, span.length));
    };
    QStringList described;
    for (const DrawnItem& item : drawnItems(text, Surface::Game, {1, 1, 1, 1},
                                            [](QByteArrayView key) { return key == "w06"; })) {
        const QString what = item.kind == DrawnItem::Kind::Icon
                                 ? u"["_s + QString::fromLatin1(item.keyBytes()) + u"]"_s
                                 : QString(QLatin1Char(char(item.byte)));
        described.append(u"%1 %2+%3 %4|%5"_s.arg(what)
                             .arg(item.source.start)
                             .arg(item.source.length)
                             .arg(bytesOf(item.lastCode), bytesOf(item.lastColour)));
    }
    QCOMPARE(described, items);
}

void tst_GameTextDrawing::itemsKeepThePlacesAlphaAndAskWhichIconsDraw() {
    // Every code changes red, green and blue and keeps the place's alpha;
    // whether an icon draws is the caller's to say (the installation's).
    const std::vector<DrawnItem> items =
        drawnItems("^1A^iW06^c909B^0C", Surface::Game, {1, 1, 0.552f, 0.8f},
                   [](QByteArrayView key) { return key == "W06"; });
    QCOMPARE(items.size(), std::size_t(4));
    QCOMPARE(items[0].colour, (Rgba{1, 0, 0, 0.8f}));
    QCOMPARE(items[1].kind, DrawnItem::Kind::Icon);
    QCOMPARE(items[1].keyBytes(), QByteArrayView("W06"));
    QCOMPARE(items[2].colour, (Rgba{1, 0, 1, 0.8f}));
    QCOMPARE(items[3].colour, (Rgba{1, 1, 0.552f, 0.8f}));
    // Without a test, no icon draws; the console draws none either.
    QCOMPARE(drawnItems("^iw06", Surface::Game, {}).size(), std::size_t(0));
    QCOMPARE(drawnItems("^iw06", Surface::Console, {}, [](QByteArrayView) { return true; }).size(),
             std::size_t(0));
}

void tst_GameTextDrawing::teamGamesRemoveEveryCode_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<bool>("dropped"); // a byte after a stray caret
    QTest::newRow("colours") << QByteArray("^1Vex^c683!") << QByteArray("Vex!") << false;
    QTest::newRow("icons and repeats")
        << QByteArray("^n3^Iw06Vex^iabc") << QByteArray("Vex") << false;
    QTest::newRow("a caret before a caret leaves a live code")
        << QByteArray("^^1Vex") << QByteArray("^1Vex") << true;
    QTest::newRow("a caret before a letter leaves a live code")
        << QByteArray("A^z1B") << QByteArray("A^1B") << true;
    QTest::newRow("a code cut short loses its second byte")
        << QByteArray("Vex^c1") << QByteArray("Vex^1") << true;
    QTest::newRow("a caret at the end stays") << QByteArray("Vex^") << QByteArray("Vex^") << false;
    QTest::newRow("a NUL ends the name, even after a caret")
        << QByteArray("A^\0B", 4) << QByteArray("A^") << false;
    QTest::newRow("nothing but codes") << QByteArray("^1^2") << QByteArray() << false;
}

void tst_GameTextDrawing::teamGamesRemoveEveryCode() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, shown);
    QFETCH(bool, dropped);
    bool droppedAfterCaret = !dropped;
    QCOMPARE(withoutCodes(name, &droppedAfterCaret), shown);
    QCOMPARE(droppedAfterCaret, dropped);
}

void tst_GameTextDrawing::countsFollowTheGame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("bytes");

    QTest::newRow("plain") << u"Vex"_s << 3 << 3;
    QTest::newRow("visible length: colour codes count nothing") << u"^1V^c950ex^+"_s << 3 << 12;
    QTest::newRow("visible length: an icon counts nothing") << u"^iw01"_s << 0 << 5;
    QTest::newRow("visible length: an unknown icon counts nothing") << u"^iabc"_s << 0 << 5;
    QTest::newRow("visible length: ^^1 counts the first caret") << u"^^1"_s << 1 << 3;
    QTest::newRow("visible length: a code cut short counts") << u"ab^c12"_s << 6 << 6;
    QTest::newRow("visible length: ^n counts nothing") << u"^n3^+a"_s << 1 << 6;
    QTest::newRow("visible length: stops at NUL") << u"a\0b"_s << 1 << 3;
    QTest::newRow("visible length: a line break is no character") << u"a\r\nb"_s << 2 << 4;
    QTest::newRow("Windows-1252: a surrogate pair is one byte") << u"\U0001F600"_s << 1 << 1;
    QTest::newRow("Windows-1252: accented letter, one byte") << u"Zo\u00EB"_s << 3 << 3;
}

void tst_GameTextDrawing::countsFollowTheGame() {
    QFETCH(QString, name);
    QFETCH(int, visible);
    QFETCH(int, bytes);
    QCOMPARE(visibleLength(name), visible);
    QCOMPARE(bindBytes(name), bytes);
}

void tst_GameTextDrawing::iconKeysTheGameDefines_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("weapon");
    QTest::addColumn<QString>("description");

    const int weapon = int(IconType::Weapon);
    const int other = int(IconType::OtherKnown);
    const int unknown = int(IconType::Unknown);
    QTest::newRow("kill feed: w00") << u"w00"_s << weapon << 0 << u"Gauntlet"_s;
    QTest::newRow("kill feed: w06") << u"w06"_s << weapon << 6 << u"Rocket launcher"_s;
    QTest::newRow("kill feed: w09") << u"w09"_s << weapon << 9 << u"Dark matter gun"_s;
    QTest::newRow("kill feed: dm1") << u"dm1"_s << other << -1 << u"Telefrag"_s;
    QTest::newRow("scoreboard: vce") << u"vce"_s << other << -1 << u"Voice chat on"_s;
    QTest::newRow("kill feed: qad") << u"qad"_s << other << -1 << u"Quad damage"_s;
    QTest::newRow("the patch's weapon: w10") << u"w10"_s << weapon << 10 << u"Napalm gun"_s;
    QTest::newRow("HUD: tea") << u"tea"_s << other << -1 << u"Teammate armour"_s;
    QTest::newRow("arena powerup: sct") << u"sct"_s << other << -1 << u"Scout powerup"_s;
    QTest::newRow("main menu: arr") << u"arr"_s << other << -1 << u"Main menu's arr"_s;
    // The game's code writes these, but no file of the game defines them.
    QTest::newRow("server browser: dsp") << u"dsp"_s << unknown << -1 << QString();
    QTest::newRow("no arena powerup: xxx") << u"xxx"_s << unknown << -1 << QString();
    QTest::newRow("w11") << u"w11"_s << unknown << -1 << QString();
    QTest::newRow("case matters: W06 is another key") << u"W06"_s << unknown << -1 << QString();
    QTest::newRow("made up") << u"abc"_s << unknown << -1 << QString();
    QTest::newRow("two characters") << u"w0"_s << unknown << -1 << QString();
}

void tst_GameTextDrawing::iconKeysTheGameDefines() {
    QFETCH(QString, key);
    QFETCH(int, type);
    QFETCH(int, weapon);
    QFETCH(QString, description);
    const IconKind kind = iconKind(key);
    QCOMPARE(int(kind.type), type);
    QCOMPARE(kind.weaponNumber, weapon);
    QCOMPARE(kind.description, description);
}

void tst_GameTextDrawing::windows1252Bytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ASCII") << u"Vex ^1"_s << QByteArray("Vex ^1");
    QTest::newRow("Latin-1 half") << u"\u00E9\u00FF\u00A0"_s << QByteArray("\xE9\xFF\xA0");
    QTest::newRow("0x80-0x9F block")
        << u"\u20AC\u0160\u0152\u0178"_s << QByteArray("\x80\x8A\x8C\x9F");
    QTest::newRow("undefined bytes pass as C1 controls")
        << u"\u0081\u008D\u008F\u0090\u009D"_s << QByteArray("\x81\x8D\x8F\x90\x9D");
    QTest::newRow("other C1 controls are not in the code page")
        << u"\u0080\u0085"_s << QByteArray("??");
    QTest::newRow("outside the code page") << u"\u0100\u4E2D"_s << QByteArray("??");
    QTest::newRow("surrogate pair, one ?") << u"a\U0001F600b"_s << QByteArray("a?b");
    QTest::newRow("lone surrogate, one ?") << QString(QChar(0xD800)) + u"b"_s << QByteArray("?b");
    QTest::newRow("NUL kept") << u"a\0b"_s << QByteArray("a\0b", 3);
}

void tst_GameTextDrawing::windows1252Bytes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
}

void tst_GameTextDrawing::everyByteDecodesAndEncodesBack() {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    const QString text = fromWindows1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(toWindows1252(text), all);
}

void tst_GameTextDrawing::bindLineKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain") << u"k"_s << u"^1Vex"_s << u"bind k \"seta ui_name '^1Vex'\""_s;
    QTest::newRow("nothing trimmed")
        << u" F1 "_s << u" Vex "_s << u"bind  F1  \"seta ui_name ' Vex '\""_s;
    QTest::newRow("nothing escaped")
        << u"\""_s << u"a\"b;'c"_s << u"bind \" \"seta ui_name 'a\"b;'c'\""_s;
    QTest::newRow("empty") << QString() << QString() << u"bind  \"seta ui_name ''\""_s;
}

void tst_GameTextDrawing::bindLineKeepsEveryCharacter() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, line);
    QCOMPARE(bindLine(key, name), line);
}

QTEST_APPLESS_MAIN(tst_GameTextDrawing)
#include "tst_game_text_drawing.moc"
