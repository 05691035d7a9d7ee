// The model of the game's console: how the command buffer splits text, how
// the tokenizer reads a command, the key names of the bind command, and what
// a config line does when the game reads it and when the key is pressed.
// Row names cite the engine function whose rule they check.

#include "game_text/console_model.h"
#include "game_text/key_names.h"
#include "test_printers.h"

#include <QTest>

using namespace hueloom::game_text;
using namespace Qt::StringLiterals;

class tst_GameTextConsole : public QObject {
    Q_OBJECT
private slots:
    void bufferSplitsCommands_data();
    void bufferSplitsCommands();
    void tokenizerReadsArguments_data();
    void tokenizerReadsArguments();
    void tokenizerKeepsAtMost64Arguments();
    void tokenizerStopsWhenTheArgumentBufferIsFull();
    void keyNamesOfTheBindCommand_data();
    void keyNamesOfTheBindCommand();
    void bindLineOutcome_data();
    void bindLineOutcome();
    void configLineRunsAsWritten_data();
    void configLineRunsAsWritten();
    void longNamesMeetTheGamesBuffers_data();
    void longNamesMeetTheGamesBuffers();
};

void tst_GameTextConsole::bufferSplitsCommands_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("ExecuteCommandBuffer: ';' ends a command")
        << u"a;b"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("ExecuteCommandBuffer: not inside double quotes")
        << u"bind k \"a;b\""_s << QStringList{u"bind k \"a;b\""_s};
    QTest::newRow("ExecuteCommandBuffer: after a closed pair of quotes")
        << u"a\"b\"c;d"_s << QStringList{u"a\"b\"c"_s, u"d"_s};
    QTest::newRow("ExecuteCommandBuffer: single quotes do not protect")
        << u"seta ui_name 'a;b'"_s << QStringList{u"seta ui_name 'a"_s, u"b'"_s};
    QTest::newRow("ExecuteCommandBuffer: an open quote protects to the end")
        << u"a\"b;c"_s << QStringList{u"a\"b;c"_s};
    QTest::newRow("ExecuteCommandBuffer: LF and CR end a command, quoted or not")
        << u"a\"b\nc\rd"_s << QStringList{u"a\"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("ExecuteCommandBuffer: CR LF leaves an empty command")
        << u"a\r\nb"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("ExecuteCommandBuffer: a final ';' adds nothing")
        << u"a;"_s << QStringList{u"a"_s};
}

void tst_GameTextConsole::bufferSplitsCommands() {
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    QCOMPARE(splitCommands(text), commands);
}

void tst_GameTextConsole::tokenizerReadsArguments_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");

    QTest::newRow("ReadWhiteSpace: blanks, tabs and control characters")
        << u"seta  ui_name\tVex\u0001Rex"_s
        << QStringList{u"seta"_s, u"ui_name"_s, u"Vex"_s, u"Rex"_s};
    QTest::newRow("ReadWhiteSpace: // ends the command") << u"a // b"_s << QStringList{u"a"_s};
    QTest::newRow("ReadWhiteSpace: /* */ and the character after it are skipped")
        << u"/*x*/ab"_s << QStringList{u"b"_s};
    QTest::newRow("ReadString: double quotes keep a whole argument")
        << u"bind k \"seta ui_name 'a b'\""_s
        << QStringList{u"bind"_s, u"k"_s, u"seta ui_name 'a b'"_s};
    QTest::newRow("ReadString: single quotes keep a whole argument")
        << u"seta ui_name 'Big Vex'"_s << QStringList{u"seta"_s, u"ui_name"_s, u"Big Vex"_s};
    QTest::newRow("ReadString: an empty quote is an empty argument")
        << u"seta ui_name ''"_s << QStringList{u"seta"_s, u"ui_name"_s, QString()};
    QTest::newRow("ReadString: an unclosed quote ends the reading")
        << u"seta ui_name 'Vex"_s << QStringList{u"seta"_s, u"ui_name"_s};
    QTest::newRow("ReadString: an apostrophe inside splits the name")
        << u"seta ui_name 'it's'"_s << QStringList{u"seta"_s, u"ui_name"_s, u"it"_s, u"s"_s};
    QTest::newRow("ReadString: no escapes (LEXFL_NOSTRINGESCAPECHARS)")
        << u"\"a\\\"b"_s << QStringList{u"a\\"_s, u"b"_s};
    QTest::newRow("ReadString: no joining (LEXFL_NOSTRINGCONCAT)")
        << u"\"a\" \"b\""_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("ReadName: path characters (LEXFL_ALLOWPATHNAMES)")
        << u"exec q4base/a.cfg \\b c:d a//b"_s
        << QStringList{u"exec"_s, u"q4base/a.cfg"_s, u"\\b"_s, u"c:d"_s, u"a//b"_s};
    QTest::newRow("ReadName: Western and Central European letters")
        << u"Zo\u00EB \u0160\u00DF"_s << QStringList{u"Zo\u00EB"_s, u"\u0160\u00DF"_s};
    QTest::newRow("ReadPunctuation: a caret code comes apart")
        << u"^1Vex"_s << QStringList{u"^"_s, u"1"_s, u"Vex"_s};
    QTest::newRow("ReadPunctuation: longest first")
        << u">>=<<a"_s << QStringList{u">>="_s, u"<<"_s, u"a"_s};
    QTest::newRow("ReadPunctuation: Raven's inverted exclamation mark")
        << u"\u00A1a"_s << QStringList{u"\u00A1"_s, u"a"_s};
    QTest::newRow("ReadPunctuation: an unknown character ends the reading")
        << u"a @ b"_s << QStringList{u"a"_s};
    QTest::newRow("ReadPunctuation: an upper-half symbol ends the reading")
        << u"a \u00A9 b"_s << QStringList{u"a"_s};
    QTest::newRow("ReadWhiteSpace: a no-break space is not a blank in Quake 4")
        << u"a\u00A0b"_s << QStringList{u"a"_s};
    QTest::newRow("ReadNumber: a number ends before letters")
        << u"2pac"_s << QStringList{u"2"_s, u"pac"_s};
    QTest::newRow("ReadNumber: type suffixes are dropped")
        << u"1.5f 12u 7Lu"_s << QStringList{u"1.5"_s, u"12"_s, u"7"_s};
    QTest::newRow("ReadNumber: hex, binary and octal")
        << u"0x1F 0b101 0779"_s << QStringList{u"0x1F"_s, u"0b101"_s, u"077"_s, u"9"_s};
    QTest::newRow("ReadNumber: exponent")
        << u"1e5x 2.5e-3"_s << QStringList{u"1e5"_s, u"x"_s, u"2.5e-3"_s};
    QTest::newRow("ReadNumber: '#' takes four characters")
        << u"1.#INF0 x"_s << QStringList{u"1.#INF0"_s, u"x"_s};
    QTest::newRow("ReadNumber: an IP address and port (LEXFL_ALLOWIPADDRESSES)")
        << u"connect 10.0.0.1:28004"_s << QStringList{u"connect"_s, u"10.0.0.1:28004"_s};
    QTest::newRow("ReadNumber: two dots end the reading") << u"a 1.2.3 b"_s << QStringList{u"a"_s};
    QTest::newRow("TokenizeString: '-' joins a following number")
        << u"- 5 -x"_s << QStringList{u"-5"_s, u"-"_s, u"x"_s};
    QTest::newRow("TokenizeString: a quoted '-' joins too") << u"'-'5"_s << QStringList{u"-5"_s};
    QTest::newRow("TokenizeString: a failed read after '-' keeps its place")
        << u"- 1.2.3 x"_s << QStringList{u"-"_s, u"x"_s};
    QTest::newRow("TokenizeString: $name is a setting's value")
        << u"a $ui_name b"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("TokenizeString: a quoted '$' expands too")
        << u"'$' x y"_s << QStringList{QString(), u"y"_s};
    QTest::newRow("TokenizeString: '$' at the end ends the reading")
        << u"a $"_s << QStringList{u"a"_s};
}

void tst_GameTextConsole::tokenizerReadsArguments() {
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QCOMPARE(tokenize(command), args);
}

void tst_GameTextConsole::tokenizerKeepsAtMost64Arguments() {
    // idCmdArgs::MAX_COMMAND_ARGS
    QString command;
    for (int i = 0; i < 70; ++i)
        command += u"a "_s;
    QCOMPARE(tokenize(command).size(), 64);
}

void tst_GameTextConsole::tokenizerStopsWhenTheArgumentBufferIsFull() {
    // idCmdArgs::MAX_COMMAND_STRING: each argument takes its bytes and a NUL,
    // 2048 bytes in all; the first that does not fit ends the reading.
    const QString fits = u"ab '"_s + QString(2042, u'x') + u"' c"_s;
    QCOMPARE(tokenize(fits).size(), 3);
    const QString lastDropped = u"ab '"_s + QString(2043, u'x') + u"' c"_s;
    QCOMPARE(tokenize(lastDropped).size(), 2);
    const QString secondDropped = u"ab '"_s + QString(2045, u'x') + u"' c"_s;
    QCOMPARE(tokenize(secondDropped), QStringList{u"ab"_s});
}

void tst_GameTextConsole::keyNamesOfTheBindCommand_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    QTest::newRow("StringToKeyNum: one character is its byte") << u"a"_s << 97 << u"a"_s;
    QTest::newRow("StringToKeyNum: case kept for one character") << u"A"_s << 65 << u"A"_s;
    QTest::newRow("StringToKeyNum: digit") << u"1"_s << 49 << u"1"_s;
    QTest::newRow("StringToKeyNum: named, any case") << u"tAb"_s << 9 << u"TAB"_s;
    QTest::newRow("StringToKeyNum: SPACE") << u"space"_s << 32 << u"SPACE"_s;
    QTest::newRow("StringToKeyNum: a blank is SPACE") << u" "_s << 32 << u"SPACE"_s;
    QTest::newRow("StringToKeyNum: MOUSE1") << u"mouse1"_s << 187 << u"MOUSE1"_s;
    QTest::newRow("StringToKeyNum: MWHEELUP") << u"MWHEELUP"_s << 196 << u"MWHEELUP"_s;
    QTest::newRow("StringToKeyNum: KP_HOME") << u"kp_home"_s << 165 << u"KP_HOME"_s;
    QTest::newRow("StringToKeyNum: F12") << u"f12"_s << 160 << u"F12"_s;
    QTest::newRow("StringToKeyNum: PRINTSCREEN") << u"PRINTSCREEN"_s << 252 << u"PRINTSCREEN"_s;
    QTest::newRow("StringToKeyNum: SEMICOLON") << u"semicolon"_s << 59 << u"SEMICOLON"_s;
    QTest::newRow("StringToKeyNum: APOSTROPHE") << u"APOSTROPHE"_s << 39 << u"APOSTROPHE"_s;
    QTest::newRow("StringToKeyNum: 0x hex") << u"0x41"_s << 65 << u"A"_s;
    QTest::newRow("StringToKeyNum: 0x hex of a named key") << u"0x0d"_s << 13 << u"ENTER"_s;
    QTest::newRow("StringToKeyNum: 0x upper-case digits count 0") << u"0xAB"_s << 0 << u"0x00"_s;
    QTest::newRow("StringToKeyNum: 0X is no hex") << u"0X41"_s << -1 << QString();
    QTest::newRow("StringToKeyNum: hex needs two digits") << u"0x4"_s << -1 << QString();
    QTest::newRow("StringToKeyNum: unknown name") << u"shift1"_s << -1 << QString();
    QTest::newRow("StringToKeyNum: empty") << QString() << -1 << QString();
    QTest::newRow("KeyNumToString: an upper-half byte is another key")
        << u"\u00E9"_s << 233 << u"AUX2"_s;
    QTest::newRow("KeyNumToString: quote in hex") << u"\""_s << 34 << u"0x22"_s;
    QTest::newRow("KeyNumToString: backslash in hex") << u"\\"_s << 92 << u"0x5c"_s;
}

void tst_GameTextConsole::keyNamesOfTheBindCommand() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(keyNumber(text), number);
    QCOMPARE(keyName(number), name);
}

// Columns shared by the outcome tables.
static void addOutcomeColumns() {
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("boundKey"); // null: binds no key
    QTest::addColumn<QString>("boundText");
    QTest::addColumn<QStringList>("onExec");  // each command's arguments joined by '|'
    QTest::addColumn<QStringList>("onPress"); // likewise
    QTest::addColumn<QString>("nameSet");     // null: not set
    QTest::addColumn<QStringList>("findings");
}

static void compareOutcome(const BindOutcome& outcome) {
    QFETCH(QString, keyText);
    QFETCH(QString, boundKey);
    QFETCH(QString, boundText);
    QFETCH(QStringList, onExec);
    QFETCH(QStringList, onPress);
    QFETCH(QString, nameSet);
    QFETCH(QStringList, findings);
    QCOMPARE(outcome.keyText, keyText);
    QCOMPARE(outcome.boundKey.has_value(), !boundKey.isNull());
    QCOMPARE(outcome.boundKey.value_or(QString()), boundKey);
    QCOMPARE(outcome.boundText, boundText);
    QCOMPARE(describe(outcome.commandsOnExec), onExec);
    QCOMPARE(describe(outcome.commandsOnPress), onPress);
    QCOMPARE(outcome.nameSet.has_value(), !nameSet.isNull());
    QCOMPARE(outcome.nameSet.value_or(QString()), nameSet);
    QCOMPARE(describe(outcome.findings), findings);
}

void tst_GameTextConsole::bindLineOutcome_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    addOutcomeColumns();

    QTest::newRow("Key_Bind_f + SetA_f: a plain name")
        << u"k"_s << u"^1Big Vex^c950"_s << u"k"_s << u"k"_s << u"seta ui_name '^1Big Vex^c950'"_s
        << QStringList{u"bind|k|seta ui_name '^1Big Vex^c950'"_s}
        << QStringList{u"seta|ui_name|^1Big Vex^c950"_s} << u"^1Big Vex^c950"_s << QStringList{};
    QTest::newRow("SetA_f: an empty name")
        << u"F1"_s << QString() << u"F1"_s << u"F1"_s << u"seta ui_name ''"_s
        << QStringList{u"bind|F1|seta ui_name ''"_s} << QStringList{u"seta|ui_name|"_s} << u""_s
        << QStringList{};
    QTest::newRow("ExecuteCommandBuffer: ';' empties the name, the rest runs as 'tor'")
        << u"k"_s << u"Vex;tor"_s << u"k"_s << u"k"_s << u"seta ui_name 'Vex;tor'"_s
        << QStringList{u"bind|k|seta ui_name 'Vex;tor'"_s}
        << QStringList{u"seta|ui_name"_s, u"tor"_s} << u""_s
        << QStringList{u"ExtraCommandOnPress"_s, u"NameChanged"_s};
    QTest::newRow("ExecuteCommandBuffer: the part after ';' can set the name")
        << u"k"_s << u"x;ui_name y"_s << u"k"_s << u"k"_s << u"seta ui_name 'x;ui_name y'"_s
        << QStringList{u"bind|k|seta ui_name 'x;ui_name y'"_s}
        << QStringList{u"seta|ui_name"_s, u"ui_name|y"_s} << u"y"_s
        << QStringList{u"NameChanged"_s};
    QTest::newRow("ReadString: '\"' ends the bound text, the name is empty")
        << u"k"_s << u"Vex\"tor"_s << u"k"_s << u"k"_s << u"seta ui_name 'Vex tor"_s
        << QStringList{u"bind|k|seta ui_name 'Vex|tor"_s} << QStringList{u"seta|ui_name"_s} << u""_s
        << QStringList{u"NameChanged"_s};
    QTest::newRow("ReadString: it's becomes it s")
        << u"k"_s << u"it's"_s << u"k"_s << u"k"_s << u"seta ui_name 'it's'"_s
        << QStringList{u"bind|k|seta ui_name 'it's'"_s} << QStringList{u"seta|ui_name|it|s"_s}
        << u"it s"_s << QStringList{u"NameChanged"_s};
    QTest::newRow("ReadString: codes after an apostrophe come apart")
        << u"k"_s << u"it's^1x"_s << u"k"_s << u"k"_s << u"seta ui_name 'it's^1x'"_s
        << QStringList{u"bind|k|seta ui_name 'it's^1x'"_s}
        << QStringList{u"seta|ui_name|it|s|^|1|x"_s} << u"it s ^ 1 x"_s
        << QStringList{u"NameChanged"_s};
    QTest::newRow("TokenizeString: a name of '$' reads a setting and ends")
        << u"k"_s << u"$"_s << u"k"_s << u"k"_s << u"seta ui_name '$'"_s
        << QStringList{u"bind|k|seta ui_name '$'"_s} << QStringList{u"seta|ui_name"_s} << u""_s
        << QStringList{u"SettingExpanded"_s, u"NameChanged"_s};
    QTest::newRow("Exec_f: a line break makes two commands when the config is read")
        << u"k"_s << u"a\nquit"_s << u"k"_s << QString() << QString()
        << QStringList{u"bind|k"_s, u"quit"_s} << QStringList{} << QString()
        << QStringList{u"NothingBound"_s, u"ExtraCommandOnExec"_s};
    QTest::newRow("Exec_f: the game stops reading the file at a NUL")
        << u"k"_s << u"a\0quit"_s << u"k"_s << QString() << QString() << QStringList{u"bind|k"_s}
        << QStringList{} << QString() << QStringList{u"NothingBound"_s};
    QTest::newRow("ExecuteCommandBuffer: '\"' then ';' binds a second key")
        << u"k"_s << u"x\";bind j \"quit"_s << u"k"_s << u"k"_s << u"seta ui_name 'x"_s
        << QStringList{u"bind|k|seta ui_name 'x"_s, u"bind|j|quit'"_s}
        << QStringList{u"seta|ui_name"_s} << u""_s
        << QStringList{u"ExtraCommandOnExec"_s, u"NameChanged"_s};
    QTest::newRow("Windows-1252: the game sets '?' for a character it lacks")
        << u"k"_s << u"Vex\U0001F600"_s << u"k"_s << u"k"_s << u"seta ui_name 'Vex?'"_s
        << QStringList{u"bind|k|seta ui_name 'Vex?'"_s} << QStringList{u"seta|ui_name|Vex?"_s}
        << u"Vex?"_s << QStringList{};

    QTest::newRow("StringToKeyNum: an empty key takes the command as the key's name")
        << QString() << u"Vex"_s << u"seta ui_name 'Vex'"_s << QString() << QString()
        << QStringList{u"bind|seta ui_name 'Vex'"_s} << QStringList{} << QString()
        << QStringList{u"InvalidKey"_s};
    QTest::newRow("ReadWhiteSpace: a blank key is no key either")
        << u"  "_s << u"Vex"_s << u"seta ui_name 'Vex'"_s << QString() << QString()
        << QStringList{u"bind|seta ui_name 'Vex'"_s} << QStringList{} << QString()
        << QStringList{u"InvalidKey"_s};
    QTest::newRow("ReadString: a '\"' key binds SPACE to the rest")
        << u"\""_s << u"Vex"_s << u" "_s << u"SPACE"_s << u"seta ui_name Vex"_s
        << QStringList{u"bind| |seta|ui_name|Vex"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{u"KeyNamedOtherwise"_s};
    QTest::newRow("Key_Bind_f: a key with a blank binds its first word")
        << u"a b"_s << u"Vex"_s << u"a"_s << u"a"_s << u"b seta ui_name 'Vex'"_s
        << QStringList{u"bind|a|b|seta ui_name 'Vex'"_s} << QStringList{u"b|seta|ui_name|Vex"_s}
        << QString()
        << QStringList{u"KeyNamedOtherwise"_s, u"ExtraCommandOnPress"_s, u"NameNotSet"_s};
    QTest::newRow("ExecuteCommandBuffer: a ';' key splits the bind")
        << u";"_s << u"Vex"_s << QString() << QString() << QString()
        << QStringList{u"bind"_s, u"seta ui_name 'Vex'"_s} << QStringList{} << QString()
        << QStringList{u"ExtraCommandOnExec"_s, u"ExtraCommandOnExec"_s, u"NoBind"_s};
    QTest::newRow("StringToKeyNum: SEMICOLON names the ';' key")
        << u"SEMICOLON"_s << u"Vex"_s << u"SEMICOLON"_s << u"SEMICOLON"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|SEMICOLON|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{};
    QTest::newRow("StringToKeyNum: named keys ignore case")
        << u"mwheelup"_s << u"Vex"_s << u"mwheelup"_s << u"MWHEELUP"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|mwheelup|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{};
    QTest::newRow("StringToKeyNum: a capital letter is a key the keyboard never sends")
        << u"A"_s << u"Vex"_s << u"A"_s << u"A"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|A|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{u"KeyNeverSent"_s};
    QTest::newRow("StringToKeyNum: 0x hex binds the key by number")
        << u"0x6b"_s << u"Vex"_s << u"0x6b"_s << u"k"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|0x6b|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{u"KeyNamedOtherwise"_s};
    QTest::newRow("StringToKeyNum: an unknown name binds nothing")
        << u"shift1"_s << u"Vex"_s << u"shift1"_s << QString() << QString()
        << QStringList{u"bind|shift1|seta ui_name 'Vex'"_s} << QStringList{} << QString()
        << QStringList{u"InvalidKey"_s};
}

void tst_GameTextConsole::bindLineOutcome() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    compareOutcome(simulateBind(key, name));
}

void tst_GameTextConsole::configLineRunsAsWritten_data() {
    QTest::addColumn<QString>("line");
    addOutcomeColumns();

    QTest::newRow("idCVarSystemLocal::Command: the line's own seta runs first")
        << u"bind TAB \"seta ui_name 'Vex'\"; seta ui_name Rex"_s << u"TAB"_s << u"TAB"_s
        << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|TAB|seta ui_name 'Vex'"_s, u"seta|ui_name|Rex"_s}
        << QStringList{u"seta|ui_name|Vex"_s} << u"Vex"_s << QStringList{u"ExtraCommandOnExec"_s};
    QTest::newRow("Key_Unbind_f: unbinding again leaves nothing to press")
        << u"bind k \"seta ui_name Vex\"; unbind k"_s << u"k"_s << u"k"_s << QString()
        << QStringList{u"bind|k|seta ui_name Vex"_s, u"unbind|k"_s} << QStringList{} << QString()
        << QStringList{u"ExtraCommandOnExec"_s, u"NameNotSet"_s};
    QTest::newRow("Reset_f: reset sets the default name")
        << u"bind k \"reset ui_name\""_s << u"k"_s << u"k"_s << u"reset ui_name"_s
        << QStringList{u"bind|k|reset ui_name"_s} << QStringList{u"reset|ui_name"_s} << u"Player"_s
        << QStringList{};
    QTest::newRow("ExecuteTokenizedString: commands and settings ignore case")
        << u"BIND k \"SET UI_NAME Vex\""_s << u"k"_s << u"k"_s << u"SET UI_NAME Vex"_s
        << QStringList{u"BIND|k|SET UI_NAME Vex"_s} << QStringList{u"SET|UI_NAME|Vex"_s} << u"Vex"_s
        << QStringList{};
    QTest::newRow("Key_Bind_f: the key alone only shows its binding")
        << u"bind k"_s << u"k"_s << QString() << QString() << QStringList{u"bind|k"_s}
        << QStringList{} << QString() << QStringList{u"NothingBound"_s};
    QTest::newRow("TokenizeString: $ui_name reads the name set before")
        << u"seta ui_name Rex; bind k \"seta ui_name $ui_name!\""_s << u"k"_s << u"k"_s
        << u"seta ui_name $ui_name!"_s
        << QStringList{u"seta|ui_name|Rex"_s, u"bind|k|seta ui_name $ui_name!"_s}
        << QStringList{u"seta|ui_name|Rex|!"_s} << u"Rex !"_s
        << QStringList{u"ExtraCommandOnExec"_s, u"SettingExpanded"_s};
}

void tst_GameTextConsole::configLineRunsAsWritten() {
    QFETCH(QString, line);
    compareOutcome(simulateConfigLine(line));
}

void tst_GameTextConsole::longNamesMeetTheGamesBuffers_data() {
    QTest::addColumn<int>("nameBytes");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("nameSet");
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("Key_Bind_f: 1008 bytes fit cmd[1024]") << 1008 << true << true << QStringList{};
    QTest::newRow("Key_Bind_f: 1009 bytes overflow cmd[1024]")
        << 1009 << true << true << QStringList{u"BindOverflow"_s};
    QTest::newRow("TokenizeString: the bound text no longer fits 2048 bytes")
        << 2030 << false << false << QStringList{u"NothingBound"_s};
    QTest::newRow("InsertCommandText: the line no longer fits the 64 KB buffer")
        << 70000 << false << false << QStringList{u"BufferOverflow"_s};
}

void tst_GameTextConsole::longNamesMeetTheGamesBuffers() {
    QFETCH(int, nameBytes);
    QFETCH(bool, bound);
    QFETCH(bool, nameSet);
    QFETCH(QStringList, findings);
    const QString name(nameBytes, u'x');
    const BindOutcome outcome = simulateBind(u"k"_s, name);
    QCOMPARE(outcome.boundKey.has_value(), bound);
    QCOMPARE(outcome.nameSet.has_value(), nameSet);
    if (nameSet)
        QCOMPARE(outcome.nameSet->size(), nameBytes);
    QCOMPARE(describe(outcome.findings), findings);
}

QTEST_APPLESS_MAIN(tst_GameTextConsole)
#include "tst_game_text_console.moc"
