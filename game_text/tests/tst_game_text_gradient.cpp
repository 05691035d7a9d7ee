// Gradients in the game's custom colours: the colour of each letter, the
// codes that carry them, and what the game draws back from the result.

#include "game_text/drawn_text.h"
#include "game_text/gradient.h"
#include "test_printers.h"

#include <QTest>

using namespace hueloom::game_text;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Level3)
Q_DECLARE_METATYPE(std::optional<Level3>)

namespace {

Level3 level(const char* code) {
    return parseLevel(QString::fromLatin1(code)).value();
}

// The name's characters as the game draws them, one entry per character.
struct DrawnCharacter {
    QChar character;
    Rgb colour;
};

std::vector<DrawnCharacter> drawnCharacters(const QString& name) {
    std::vector<DrawnCharacter> characters;
    for (const Piece& piece : drawnPieces(name, Surface::Game)) {
        if (piece.kind != Piece::Kind::Text)
            continue;
        for (const QChar c : piece.text)
            characters.push_back({c, piece.colour});
    }
    return characters;
}

} // namespace

class tst_GameTextGradient : public QObject {
    Q_OBJECT
private slots:
    void levelCodes_data();
    void levelCodes();
    void levelColourIsWhatTheGameDraws();
    void lettersTakeTheNearestCustomColour_data();
    void lettersTakeTheNearestCustomColour();
    void endsAreExactlyTheChosenColours();
    void gradientText_data();
    void gradientText();
    void gameDrawsEachLetterInItsColour_data();
    void gameDrawsEachLetterInItsColour();
};

void tst_GameTextGradient::levelCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Level3>("level");

    QTest::newRow("red") << u"900"_s << true << Level3{9, 0, 0};
    QTest::newRow("mixed") << u"357"_s << true << Level3{3, 5, 7};
    QTest::newRow("black") << u"000"_s << true << Level3{0, 0, 0};
    QTest::newRow("two digits") << u"90"_s << false << Level3{};
    QTest::newRow("four digits") << u"9000"_s << false << Level3{};
    QTest::newRow("a letter") << u"9a0"_s << false << Level3{};
    QTest::newRow("a blank") << u" 90"_s << false << Level3{};
    QTest::newRow("Arabic-Indic digits") << u"\u0669\u0660\u0660"_s << false << Level3{};
    QTest::newRow("empty") << QString() << false << Level3{};
}

void tst_GameTextGradient::levelCodes() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(Level3, level);
    const std::optional<Level3> parsed = parseLevel(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid) {
        QCOMPARE(*parsed, level);
        QCOMPARE(levelCode(level), text);
    }
}

void tst_GameTextGradient::levelColourIsWhatTheGameDraws() {
    for (const char* code : {"000", "950", "123", "999", "090"}) {
        const QString name = u"^c"_s + QLatin1StringView(code) + u"a"_s;
        const std::vector<Piece> pieces = drawnPieces(name, Surface::Game);
        QCOMPARE(pieces.size(), 1u);
        QVERIFY2(nearlyEqual(pieces[0].colour, levelColour(level(code))), code);
    }
}

void tst_GameTextGradient::lettersTakeTheNearestCustomColour_data() {
    QTest::addColumn<int>("letters");
    QTest::addColumn<Level3>("from");
    QTest::addColumn<std::optional<Level3>>("via");
    QTest::addColumn<Level3>("to");
    QTest::addColumn<QStringList>("levels");

    // Worked out apart from the library: OKLab of round(255 * d / 9) sRGB,
    // the nearest of all 1000 colours by a full search.
    const std::optional<Level3> none;
    QTest::newRow("red to blue") << 5 << level("900") << none << level("009")
                                 << QStringList{u"900"_s, u"734"_s, u"536"_s, u"327"_s, u"009"_s};
    QTest::newRow("red to blue, three letters")
        << 3 << level("900") << none << level("009") << QStringList{u"900"_s, u"536"_s, u"009"_s};
    QTest::newRow("red through green to blue")
        << 5 << level("900") << std::optional(level("090")) << level("009")
        << QStringList{u"900"_s, u"761"_s, u"090"_s, u"067"_s, u"009"_s};
    QTest::newRow("red through green to blue, eleven letters")
        << 11 << level("900") << std::optional(level("090")) << level("009")
        << QStringList{u"900"_s, u"841"_s, u"850"_s, u"771"_s, u"581"_s, u"090"_s,
                       u"084"_s, u"076"_s, u"057"_s, u"048"_s, u"009"_s};
    QTest::newRow("black to white, even steps of lightness")
        << 10 << level("000") << none << level("999")
        << QStringList{u"000"_s, u"100"_s, u"111"_s, u"222"_s, u"333"_s,
                       u"444"_s, u"555"_s, u"766"_s, u"888"_s, u"999"_s};
    QTest::newRow("white to black: the middle is no grey code")
        << 3 << level("999") << none << level("000") << QStringList{u"999"_s, u"344"_s, u"000"_s};
    QTest::newRow("yellow to red")
        << 6 << level("900") << none << level("990")
        << QStringList{u"900"_s, u"930"_s, u"951"_s, u"960"_s, u"981"_s, u"990"_s};
    QTest::newRow("two letters: just the ends")
        << 2 << level("900") << none << level("009") << QStringList{u"900"_s, u"009"_s};
    QTest::newRow("one letter: the from colour")
        << 1 << level("345") << none << level("999") << QStringList{u"345"_s};
    QTest::newRow("no letters") << 0 << level("345") << none << level("999") << QStringList{};
}

void tst_GameTextGradient::lettersTakeTheNearestCustomColour() {
    QFETCH(int, letters);
    QFETCH(Level3, from);
    QFETCH(std::optional<Level3>, via);
    QFETCH(Level3, to);
    QFETCH(QStringList, levels);
    QCOMPARE(describe(gradientLevels(letters, from, via, to)), levels);
}

void tst_GameTextGradient::endsAreExactlyTheChosenColours() {
    // Close colours, where rounding could pull an end to a neighbour.
    const Level3 pairs[][3] = {{{4, 4, 4}, {5, 4, 4}, {4, 5, 4}},
                               {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                               {{9, 9, 8}, {8, 9, 9}, {9, 8, 9}},
                               {{2, 7, 3}, {2, 7, 3}, {7, 2, 3}}};
    for (const auto& [from, to, via] : pairs) {
        for (int letters = 2; letters <= 9; ++letters) {
            const std::vector<Level3> plain = gradientLevels(letters, from, std::nullopt, to);
            QCOMPARE(plain.front(), from);
            QCOMPARE(plain.back(), to);
            const std::vector<Level3> through = gradientLevels(letters, from, via, to);
            QCOMPARE(through.front(), from);
            QCOMPARE(through.back(), to);
            if (letters % 2 == 1)
                QCOMPARE(through[std::size_t(letters / 2)], via);
        }
    }
}

void tst_GameTextGradient::gradientText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Level3>("from");
    QTest::addColumn<std::optional<Level3>>("via");
    QTest::addColumn<Level3>("to");
    QTest::addColumn<QString>("result");

    const std::optional<Level3> none;
    QTest::newRow("red to blue over three letters, two-byte codes at the ends")
        << u"Vex"_s << level("900") << none << level("009") << u"^1V^c536e^4x"_s;
    QTest::newRow("one letter takes the from colour")
        << u"V"_s << level("345") << none << level("999") << u"^c345V"_s;
    QTest::newRow("a blank takes no code and no step")
        << u"V x"_s << level("900") << none << level("009") << u"^1V ^4x"_s;
    QTest::newRow("the name's colour codes go") << u"^1V^c123e^+^-^0^:^rx^R^9"_s << level("900")
                                                << none << level("009") << u"^1V^c536e^4x"_s;
    QTest::newRow("icons stay in place and are not letters")
        << u"V^iw06e^Ixyzx"_s << level("900") << none << level("009")
        << u"^1V^iw06^c536e^Ixyz^4x"_s;
    QTest::newRow("^n stays only before an icon")
        << u"^n3^iw01a^n2^1b"_s << level("900") << none << level("009") << u"^n3^iw01^1a^4b"_s;
    QTest::newRow("^n: a chain before an icon stays whole")
        << u"^n2^n3^iw00a^n2^n3b"_s << level("900") << none << level("009")
        << u"^n2^n3^iw00^1a^4b"_s;
    QTest::newRow("letters of one colour share a code")
        << u"abc"_s << level("999") << none << level("999") << u"^7abc"_s;
    QTest::newRow("colour table: ^9 for black")
        << u"ab"_s << level("000") << none << level("000") << u"^9ab"_s;
    QTest::newRow("colour table: ^2, ^3, ^5, ^6")
        << u"ab"_s << level("090") << none << level("990") << u"^2a^3b"_s;
    QTest::newRow("colour table: ^5 and ^6")
        << u"ab"_s << level("099") << none << level("909") << u"^5a^6b"_s;
    QTest::newRow("colour table: grey 0.5 is no custom colour, ^8 never")
        << u"ab"_s << level("444") << none << level("555") << u"^c444a^c555b"_s;
    QTest::newRow("a caret the game draws stays a letter")
        << u"a^^b"_s << level("999") << none << level("999") << u"^7a^^b"_s;
    QTest::newRow("a drawn caret before a code character gets a code between")
        << u"^^1c999"_s << level("999") << none << level("999") << u"^7^^7c999"_s;
    QTest::newRow("a code cut short is letters")
        << u"ab^c1"_s << level("999") << none << level("999") << u"^7ab^^7c1"_s;
    QTest::newRow("no letters: only the codes go")
        << u"^1 ^iw01 "_s << level("900") << none << level("009") << u" ^iw01 "_s;
    // Two halves of a surrogate pair, a code apart: they must not pair up
    // once the code goes.
    QTest::newRow("half a surrogate pair becomes U+FFFD")
        << QString(QChar(0xD83D)) + u"^2"_s + QChar(0xDE00) << level("900") << none << level("900")
        << u"^1\uFFFD\uFFFD"_s;
}

void tst_GameTextGradient::gradientText() {
    QFETCH(QString, name);
    QFETCH(Level3, from);
    QFETCH(std::optional<Level3>, via);
    QFETCH(Level3, to);
    QFETCH(QString, result);
    QCOMPARE(applyGradient(name, from, via, to), result);
    // Applied again, the gradient changes nothing.
    QCOMPARE(applyGradient(result, from, via, to), result);
}

void tst_GameTextGradient::gameDrawsEachLetterInItsColour_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Level3>("from");
    QTest::addColumn<std::optional<Level3>>("via");
    QTest::addColumn<Level3>("to");
    QTest::addColumn<QString>("drawnText");

    QTest::newRow("a long name") << u"The quick brown fox jumps over the lazy dog"_s << level("900")
                                 << std::optional(level("090")) << level("009")
                                 << u"The quick brown fox jumps over the lazy dog"_s;
    QTest::newRow("codes, icons and carets")
        << u"^1V^^e^c12x ^iw06 ^+z^c"_s << level("059") << std::optional<Level3>() << level("950")
        << u"V^^e  z^c"_s;
    QTest::newRow("characters the game lacks")
        << u"Zo\u00EB \U0001F600!"_s << level("000") << std::optional(level("999")) << level("000")
        << u"Zo\u00EB ?!"_s;
}

void tst_GameTextGradient::gameDrawsEachLetterInItsColour() {
    QFETCH(QString, name);
    QFETCH(Level3, from);
    QFETCH(std::optional<Level3>, via);
    QFETCH(Level3, to);
    QFETCH(QString, drawnText);

    const std::vector<DrawnCharacter> drawn = drawnCharacters(applyGradient(name, from, via, to));
    QString text;
    std::vector<Rgb> letterColours;
    for (const DrawnCharacter& c : drawn) {
        text += c.character;
        if (c.character != u' ')
            letterColours.push_back(c.colour);
    }
    QCOMPARE(text, drawnText);

    const std::vector<Level3> levels = gradientLevels(int(letterColours.size()), from, via, to);
    QCOMPARE(letterColours.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        QVERIFY2(nearlyEqual(letterColours[i], levelColour(levels[i])),
                 qPrintable(u"letter %1: drawn %2, wanted %3"_s.arg(i).arg(
                     describe(letterColours[i]), levelCode(levels[i]))));
    }
}

QTEST_APPLESS_MAIN(tst_GameTextGradient)
#include "tst_game_text_gradient.moc"
