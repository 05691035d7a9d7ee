// What the tool tells a player about a name: codes the game reads otherwise,
// characters the bind line cannot carry, and what servers do to the name.

#include "game_text/console_model.h"
#include "game_text/findings.h"
#include "test_printers.h"

#include <QTest>

using namespace hueloom::game_text;
using namespace Qt::StringLiterals;

class tst_GameTextFindings : public QObject {
    Q_OBJECT
private slots:
    void findingsForName_data();
    void findingsForName();
    void lengthLimitsOfBindAndServer_data();
    void lengthLimitsOfBindAndServer();
    void serversCountOnlyWhatTheyRead_data();
    void serversCountOnlyWhatTheyRead();
    void messagesNameWhatTheGameDoes();
    void everyMessageIsOnePlainSentence();
    void breaksBindOnCharactersTheLineCannotCarry_data();
    void breaksBindOnCharactersTheLineCannotCarry();
    void findingsAgreeWithTheOneOutcome_data();
    void findingsAgreeWithTheOneOutcome();
};

void tst_GameTextFindings::findingsForName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("clean name") << u"^1Vex^iw06 ^c950!"_s << QStringList{};

    QTest::newRow("codes: ^c cut short at the end")
        << u"Vex^c12"_s << QStringList{u"CodeCutShort@3"_s};
    QTest::newRow("codes: ^i cut short at the end")
        << u"a^iw0"_s << QStringList{u"CodeCutShort@1"_s};
    QTest::newRow("codes: ^n cut short at the end") << u"a^n"_s << QStringList{u"CodeCutShort@1"_s};
    QTest::newRow("codes: lone caret at the end") << u"Vex^"_s << QStringList{u"CodeCutShort@3"_s};
    QTest::newRow("codes: a two-byte code at the end is whole") << u"a^1"_s << QStringList{};
    QTest::newRow("codes: a caret before another character is text, not a code")
        << u"a^x"_s << QStringList{};
    QTest::newRow("codes: cut short by a NUL")
        << u"^c1\0"_s << QStringList{u"CodeCutShort@0"_s, u"Nul@3"_s};

    QTest::newRow("drawn: ^c with a letter")
        << u"^c9x0a"_s << QStringList{u"CustomColourNotDigit@0"_s};
    QTest::newRow("drawn: ^C with a semicolon inside")
        << u"^C;;;"_s
        << QStringList{u"CustomColourNotDigit@0"_s, u"Semicolon@2"_s, u"Semicolon@3"_s,
                       u"Semicolon@4"_s};
    QTest::newRow("drawn: unknown icon") << u"a^iabc"_s << QStringList{u"UnknownIcon@1"_s};
    QTest::newRow("drawn: icon keys are case-sensitive")
        << u"^IW06"_s << QStringList{u"UnknownIcon@0"_s};
    QTest::newRow("drawn: ^0 is the place's colour; ^9 is black")
        << u"a^0b^9c"_s << QStringList{u"ZeroIsNotBlack@1"_s};

    QTest::newRow("command buffer: semicolon") << u"Vex;tor"_s << QStringList{u"Semicolon@3"_s};
    QTest::newRow("command buffer: double quote")
        << u"Vex\"tor"_s << QStringList{u"DoubleQuote@3"_s};
    QTest::newRow("command buffer: CR and LF")
        << u"a\rb\nc"_s << QStringList{u"LineBreak@1"_s, u"LineBreak@3"_s};
    QTest::newRow("config file: NUL ends the file") << u"a\0b"_s << QStringList{u"Nul@1"_s};
    QTest::newRow("quoted: apostrophe") << u"it's"_s << QStringList{u"Apostrophe@2"_s};
    QTest::newRow("backslash: read as /, quoted or not")
        << u"a\\b\\"_s << QStringList{u"Backslash@1"_s, u"Backslash@3"_s};

    QTest::newRow("Windows-1252: characters the game lacks, at their text positions")
        << u"\U0001F600;\u4E2D"_s
        << QStringList{u"NotInCodePage@0"_s, u"Semicolon@2"_s, u"NotInCodePage@3"_s};
    QTest::newRow("Windows-1252: a real question mark is fine") << u"Vex?"_s << QStringList{};
    QTest::newRow("Windows-1252: each character the game lacks once")
        << u"\u0080x\u0082\u0080\u0082"_s
        << QStringList{u"NotInCodePage@0"_s, u"NotInCodePage@2"_s};

    QTest::newRow("servers: % becomes .") << u"Vex 100%"_s << QStringList{u"PercentAsDot@7"_s};
    QTest::newRow("servers: byte 0xFF ends the name")
        << u"Vex\u00FFtor"_s << QStringList{u"ByteFFEndsName@3"_s};
    QTest::newRow("servers: only the first byte 0xFF, the others come after the end")
        << u"V\u00FFe\u00FF"_s << QStringList{u"ByteFFEndsName@1"_s};

    QTest::newRow("servers, a number: digits") << u"1337"_s << QStringList{u"NumericName"_s};
    QTest::newRow("servers, a number: minus and one dot")
        << u"-13.37"_s << QStringList{u"NumericName"_s};
    QTest::newRow("servers, a number: two dots is not a number") << u"1.3.3"_s << QStringList{};
    QTest::newRow("servers, a number: a colour code is not a digit")
        << u"^11337"_s << QStringList{};
    QTest::newRow("servers, a number: empty counts") << QString() << QStringList{u"NumericName"_s};
    QTest::newRow("servers, a number: a number once servers turn % into .")
        << u"12%5"_s << QStringList{u"PercentAsDot@2"_s, u"NumericName"_s};
    QTest::newRow("servers, a number: a number once servers cut at 0xFF")
        << u"12\u00FFVex"_s << QStringList{u"ByteFFEndsName@2"_s, u"NumericName"_s};
}

void tst_GameTextFindings::findingsForName() {
    QFETCH(QString, name);
    QFETCH(QStringList, findings);
    QCOMPARE(describe(nameFindings(name)), findings);
}

void tst_GameTextFindings::lengthLimitsOfBindAndServer_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QStringList>("findings");

    // The bind holds "seta ui_name '" + name + "'" in 1024 bytes with a
    // terminating byte.
    QTest::newRow("bind: 1008 bytes fit") << 1008 << QStringList{};
    QTest::newRow("bind: 1009 bytes overflow") << 1009 << QStringList{u"TooLongForBind"_s};
    QTest::newRow("servers: 1023 bytes kept") << 1023 << QStringList{u"TooLongForBind"_s};
    QTest::newRow("servers: 1024 bytes cut")
        << 1024 << QStringList{u"TooLongForBind"_s, u"TooLongForServer"_s};
}

void tst_GameTextFindings::lengthLimitsOfBindAndServer() {
    QFETCH(int, bytes);
    QFETCH(QStringList, findings);
    // Every byte a character of its own, the limits count bytes.
    QCOMPARE(describe(nameFindings(QString(bytes - 1, u'x') + u"\u00E9"_s)), findings);
}

// Servers keep 1023 bytes of what they read of a name: nothing after a NUL
// or its first byte 255 counts.
void tst_GameTextFindings::serversCountOnlyWhatTheyRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");

    QTest::newRow("1024 bytes") << QString(1024, u'a') << true;
    QTest::newRow("byte 255, then 1023 bytes: an empty name, uncut")
        << u"\u00FF"_s + QString(1023, u'a') << false;
    QTest::newRow("1023 bytes before a byte 255") << QString(1023, u'a') + u"\u00FFbc"_s << false;
    QTest::newRow("1024 bytes before a byte 255") << QString(1024, u'a') + u"\u00FF"_s << true;
    QTest::newRow("a NUL before byte 1024")
        << QString(10, u'a') + QChar(0) + QString(1020, u'a') << false;
}

void tst_GameTextFindings::serversCountOnlyWhatTheyRead() {
    QFETCH(QString, name);
    QFETCH(bool, cut);
    const std::vector<Finding> findings = nameFindings(name);
    QCOMPARE(std::any_of(findings.begin(), findings.end(),
                         [](const Finding& f) { return f.kind == FindingKind::TooLongForServer; }),
             cut);
}

void tst_GameTextFindings::messagesNameWhatTheGameDoes() {
    const std::vector<Finding> cut = nameFindings(u"Vex^c12"_s);
    QCOMPARE(cut.size(), 1u);
    QVERIFY2(cut[0].message.contains(u"\u201C^c12\u201D"_s), qPrintable(cut[0].message));

    const std::vector<Finding> numeric = nameFindings(u"12%5"_s);
    QCOMPARE(numeric.size(), 2u);
    QVERIFY2(numeric[1].message.contains(u"\u201C12.5_\u201D"_s), qPrintable(numeric[1].message));

    const std::vector<Finding> lacking = nameFindings(u"\U0001F600"_s);
    QCOMPARE(lacking.size(), 1u);
    QVERIFY2(lacking[0].message.contains(u"\U0001F600"_s), qPrintable(lacking[0].message));

    // A character that shows nothing is named by its code point.
    const std::vector<Finding> controls = nameFindings(u"\u0080\u009F"_s);
    QCOMPARE(controls.size(), 2u);
    QVERIFY2(controls[0].message.contains(u"U+0080;"_s), qPrintable(controls[0].message));
    QVERIFY2(controls[1].message.contains(u"U+009F;"_s), qPrintable(controls[1].message));

    // The rule is not confirmed in the retail game, and the finding says so.
    const std::vector<Finding> backslash = nameFindings(u"a\\b"_s);
    QCOMPARE(backslash.size(), 1u);
    QVERIFY2(backslash[0].message.contains(u"most likely"_s), qPrintable(backslash[0].message));

    // A line break is no character the game shows, and the finding says
    // what the game does with it.
    const std::vector<Finding> lineBreak = nameFindings(u"a\nb"_s);
    QCOMPARE(lineBreak.size(), 1u);
    QVERIFY2(lineBreak[0].message.contains(u"no character the game shows"_s) &&
                 lineBreak[0].message.contains(u"another command"_s),
             qPrintable(lineBreak[0].message));
}

void tst_GameTextFindings::everyMessageIsOnePlainSentence() {
    const QString everything = u"^0^iabc^c9x0;\"'\r\n%\u00FF\U0001F600^c1"_s;
    const std::vector<Finding> findings = nameFindings(everything);
    QVERIFY(findings.size() >= 11);
    for (const Finding& finding : findings) {
        QVERIFY2(!finding.message.isEmpty(), qPrintable(kindName(finding.kind)));
        QVERIFY2(!finding.message.contains(u'\n'), qPrintable(finding.message));
        QVERIFY2(finding.message.endsWith(u'.'), qPrintable(finding.message));
    }
}

void tst_GameTextFindings::breaksBindOnCharactersTheLineCannotCarry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("breaks");

    QTest::newRow("plain") << u"^1Vex ^iw06"_s << false;
    QTest::newRow("apostrophe changes the name but keeps the line") << u"it's"_s << false;
    QTest::newRow("semicolon") << u"a;b"_s << true;
    QTest::newRow("double quote") << u"a\"b"_s << true;
    QTest::newRow("CR") << u"a\rb"_s << true;
    QTest::newRow("LF") << u"a\nb"_s << true;
    QTest::newRow("NUL") << u"a\0b"_s << true;
}

void tst_GameTextFindings::breaksBindOnCharactersTheLineCannotCarry() {
    QFETCH(QString, name);
    QFETCH(bool, breaks);
    QCOMPARE(breaksBind(name), breaks);
}

// What the findings say about a name and what the console rules make of
// its bind come from one outcome: a finding that says which name the game
// sets names the outcome's, and the rest state rules that hold whatever the
// name.
void tst_GameTextFindings::findingsAgreeWithTheOneOutcome_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameSet"); // null: the key sets no name
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("a semicolon leaves the quote open")
        << u"Vex;tor"_s << u""_s
        << QStringList{u"Semicolon@3"_s, u"ExtraCommandOnPress"_s, u"NameChanged"_s};
    QTest::newRow("what follows a semicolon can set the name")
        << u"x;ui_name y"_s << u"y"_s << QStringList{u"Semicolon@1"_s, u"NameChanged"_s};
    QTest::newRow("an apostrophe splits the name")
        << u"it's"_s << u"it s"_s << QStringList{u"Apostrophe@2"_s, u"NameChanged"_s};
    QTest::newRow("an apostrophe after a semicolon is never reached")
        << u"a;it's"_s << u""_s
        << QStringList{u"Semicolon@1"_s, u"Apostrophe@4"_s, u"ExtraCommandOnPress"_s,
                       u"NameChanged"_s};
    QTest::newRow("a double quote ends the bound text")
        << u"Vex\"tor"_s << u""_s << QStringList{u"DoubleQuote@3"_s, u"NameChanged"_s};
    QTest::newRow("a line break ends the line")
        << u"a\nquit"_s << QString()
        << QStringList{u"LineBreak@1"_s, u"NothingBound"_s, u"ExtraCommandOnExec"_s};
    QTest::newRow("a character the game lacks")
        << u"Vex\U0001F600"_s << u"Vex?"_s << QStringList{u"NotInCodePage@3"_s};
    QTest::newRow("a backslash, most likely read as /")
        << u"a\\b"_s << u"a/b"_s << QStringList{u"Backslash@1"_s, u"Backslash"_s, u"NameChanged"_s};
    QTest::newRow("a plain name") << u"^1Vex"_s << u"^1Vex"_s << QStringList{};
}

void tst_GameTextFindings::findingsAgreeWithTheOneOutcome() {
    QFETCH(QString, name);
    QFETCH(QString, nameSet);
    QFETCH(QStringList, findings);
    const BindOutcome outcome = simulateBind(u"n"_s, name);
    QCOMPARE(outcome.nameSet.has_value(), !nameSet.isNull());
    QCOMPARE(outcome.nameSet.value_or(QString()), nameSet);

    std::vector<Finding> all = nameFindings(name);
    all.insert(all.end(), outcome.findings.begin(), outcome.findings.end());
    QStringList kinds = describe(all);
    kinds.removeAll(u"NumericName"_s);
    QCOMPARE(kinds, findings);
    for (const Finding& finding : all) {
        const bool saysWhichName = finding.message.contains(u"sets the name"_s);
        QVERIFY2(!saysWhichName ||
                     finding.message.contains(u"sets the name to \u201C"_s + nameSet + u"\u201D"_s),
                 qPrintable(finding.message));
    }
}

QTEST_APPLESS_MAIN(tst_GameTextFindings)
#include "tst_game_text_findings.moc"
