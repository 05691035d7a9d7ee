// The model of the game's console: how the command buffer splits text, how
// the tokenizer reads a command, the key names of the bind command, and what
// a config line does when the game reads it and when the key is pressed.
// Row names say which part of the behaviour they check.

#include "console_p.h"
#include "game_text/config_text.h"
#include "game_text/key_names.h"
#include "game_text/windows_1252.h"
#include "test_printers.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <map>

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
    void configTextSplitsAsTheBuffer_data() { bufferSplitsCommands_data(); }
    void configTextSplitsAsTheBuffer();
    void configTextReadsAsTheTokenizer_data() { tokenizerReadsArguments_data(); }
    void configTextReadsAsTheTokenizer();
    void tokenizerStopsWhenTheArgumentBufferIsFull();
    void configTextRunsAsTheGameRunsIt_data();
    void configTextRunsAsTheGameRunsIt();
    void settingsChangeInEveryWay_data();
    void settingsChangeInEveryWay();
    void configReadingStopsWhenTold();
    void settingsKeepEveryValueThroughManyChanges();
    void keyNamesOfTheBindCommand_data();
    void keyNamesOfTheBindCommand();
    void everyNamedKeyHasItsNumber_data();
    void everyNamedKeyHasItsNumber();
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

    QTest::newRow("command buffer: ';' ends a command") << u"a;b"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("command buffer: not inside double quotes")
        << u"bind k \"a;b\""_s << QStringList{u"bind k \"a;b\""_s};
    QTest::newRow("command buffer: after a closed pair of quotes")
        << u"a\"b\"c;d"_s << QStringList{u"a\"b\"c"_s, u"d"_s};
    QTest::newRow("command buffer: single quotes do not protect")
        << u"seta ui_name 'a;b'"_s << QStringList{u"seta ui_name 'a"_s, u"b'"_s};
    QTest::newRow("command buffer: an open quote protects to the end")
        << u"a\"b;c"_s << QStringList{u"a\"b;c"_s};
    QTest::newRow("command buffer: LF and CR end a command, quoted or not")
        << u"a\"b\nc\rd"_s << QStringList{u"a\"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("command buffer: CR LF leaves an empty command")
        << u"a\r\nb"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("command buffer: a final ';' adds nothing") << u"a;"_s << QStringList{u"a"_s};
}

void tst_GameTextConsole::bufferSplitsCommands() {
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    QCOMPARE(splitCommands(text), commands);
}

void tst_GameTextConsole::tokenizerReadsArguments_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");

    QTest::newRow("blanks: blanks, tabs and control characters")
        << u"seta  ui_name\tVex\u0001Rex"_s
        << QStringList{u"seta"_s, u"ui_name"_s, u"Vex"_s, u"Rex"_s};
    QTest::newRow("blanks: // ends the command") << u"a // b"_s << QStringList{u"a"_s};
    QTest::newRow("blanks: /* */ and the character after it are skipped")
        << u"/*x*/ab"_s << QStringList{u"b"_s};
    QTest::newRow("quoted: double quotes keep a whole argument")
        << u"bind k \"seta ui_name 'a b'\""_s
        << QStringList{u"bind"_s, u"k"_s, u"seta ui_name 'a b'"_s};
    QTest::newRow("quoted: single quotes keep a whole argument")
        << u"seta ui_name 'Big Vex'"_s << QStringList{u"seta"_s, u"ui_name"_s, u"Big Vex"_s};
    QTest::newRow("quoted: an empty quote is an empty argument")
        << u"seta ui_name ''"_s << QStringList{u"seta"_s, u"ui_name"_s, QString()};
    QTest::newRow("quoted: an unclosed quote ends the reading")
        << u"seta ui_name 'Vex"_s << QStringList{u"seta"_s, u"ui_name"_s};
    QTest::newRow("quoted: an apostrophe inside splits the name")
        << u"seta ui_name 'it's'"_s << QStringList{u"seta"_s, u"ui_name"_s, u"it"_s, u"s"_s};
    QTest::newRow("quoted: no escapes") << u"\"a\\\"b"_s << QStringList{u"a/"_s, u"b"_s};
    QTest::newRow("quoted: no joining") << u"\"a\" \"b\""_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("word: path characters")
        << u"exec q4base/a.cfg \\b c:d a//b"_s
        << QStringList{u"exec"_s, u"q4base/a.cfg"_s, u"/b"_s, u"c:d"_s, u"a//b"_s};
    QTest::newRow("backslash: becomes / in every argument, quoted or not")
        << u"\\ 'a\\b' \"\\\\\" c\\"_s << QStringList{u"/"_s, u"a/b"_s, u"//"_s, u"c/"_s};
    QTest::newRow("backslash: two are a word, not a comment")
        << u"a \\\\b"_s << QStringList{u"a"_s, u"//b"_s};
    QTest::newRow("word: Western and Central European letters")
        << u"Zo\u00EB \u0160\u00DF"_s << QStringList{u"Zo\u00EB"_s, u"\u0160\u00DF"_s};
    QTest::newRow("punctuation: a caret code comes apart")
        << u"^1Vex"_s << QStringList{u"^"_s, u"1"_s, u"Vex"_s};
    QTest::newRow("punctuation: longest first")
        << u">>=<<a"_s << QStringList{u">>="_s, u"<<"_s, u"a"_s};
    QTest::newRow("punctuation: the inverted exclamation mark")
        << u"\u00A1a"_s << QStringList{u"\u00A1"_s, u"a"_s};
    QTest::newRow("punctuation: an unknown character ends the reading")
        << u"a @ b"_s << QStringList{u"a"_s};
    QTest::newRow("punctuation: an upper-half symbol ends the reading")
        << u"a \u00A9 b"_s << QStringList{u"a"_s};
    QTest::newRow("blanks: a no-break space is not a blank in Quake 4")
        << u"a\u00A0b"_s << QStringList{u"a"_s};
    QTest::newRow("number: a number ends before letters")
        << u"2pac"_s << QStringList{u"2"_s, u"pac"_s};
    QTest::newRow("number: type suffixes are dropped")
        << u"1.5f 12u 7Lu"_s << QStringList{u"1.5"_s, u"12"_s, u"7"_s};
    QTest::newRow("number: hex, binary and octal")
        << u"0x1F 0b101 0779"_s << QStringList{u"0x1F"_s, u"0b101"_s, u"077"_s, u"9"_s};
    QTest::newRow("number: exponent")
        << u"1e5x 2.5e-3"_s << QStringList{u"1e5"_s, u"x"_s, u"2.5e-3"_s};
    QTest::newRow("number: '#' takes four characters")
        << u"1.#INF0 x"_s << QStringList{u"1.#INF0"_s, u"x"_s};
    QTest::newRow("number: '#' takes five characters for QNAN and SNAN")
        << u"1.#QNAN0 1.#SNANx"_s << QStringList{u"1.#QNAN0"_s, u"1.#SNAN"_s, u"x"_s};
    QTest::newRow("number: an IP address and port")
        << u"connect 10.0.0.1:28004"_s << QStringList{u"connect"_s, u"10.0.0.1:28004"_s};
    QTest::newRow("number: two dots end the reading") << u"a 1.2.3 b"_s << QStringList{u"a"_s};
    QTest::newRow("arguments: '-' joins a following number")
        << u"- 5 -x"_s << QStringList{u"-5"_s, u"-"_s, u"x"_s};
    QTest::newRow("arguments: a quoted '-' joins too") << u"'-'5"_s << QStringList{u"-5"_s};
    QTest::newRow("arguments: a failed read after '-' keeps its place")
        << u"- 1.2.3 x"_s << QStringList{u"-"_s, u"x"_s};
    QTest::newRow("arguments: $name is a setting's value")
        << u"a $cl_clan b"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("arguments: a quoted '$' expands too")
        << u"'$' x y"_s << QStringList{QString(), u"y"_s};
    QTest::newRow("arguments: '$' at the end ends the reading") << u"a $"_s << QStringList{u"a"_s};
}

void tst_GameTextConsole::tokenizerReadsArguments() {
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QCOMPARE(tokenize(command), args);
}

// The config reader agrees with the console on every row of its tables:
// each command, with its arguments; a command without any is left out.
static QList<QStringList> configCommandsAsText(const QString& text) {
    QList<QStringList> commands;
    for (const ConfigCommand& command : configCommands(toWindows1252(text))) {
        QStringList arguments;
        for (const QByteArray& argument : command)
            arguments.append(fromWindows1252(argument));
        commands.append(arguments);
    }
    return commands;
}

void tst_GameTextConsole::configTextSplitsAsTheBuffer() {
    QFETCH(QString, text);
    QList<QStringList> expected;
    for (const QString& command : splitCommands(text)) {
        if (!tokenize(command).isEmpty())
            expected.append(tokenize(command));
    }
    QCOMPARE(configCommandsAsText(text), expected);
}

void tst_GameTextConsole::configTextReadsAsTheTokenizer() {
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QCOMPARE(configCommandsAsText(command),
             args.isEmpty() ? QList<QStringList>() : QList<QStringList>{args});
}

// What a config file runs, as the game reads it: what the commands before
// left is what "$" reads, and a number's "#" reads on past its command.
void tst_GameTextConsole::configTextRunsAsTheGameRunsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("commands"); // each command's arguments joined by '|'

    QTest::newRow("number: '#' takes bytes past the command's end, which still runs")
        << u"1.#;aaa"_s << QStringList{u"1.#|a"_s, u"aaa"_s};
    QTest::newRow("arguments: $name of a setting set before in the text")
        << u"seta clan Rex\necho $clan"_s << QStringList{u"seta|clan|Rex"_s, u"echo|Rex"_s};
    QTest::newRow("arguments: $name of a setting no command set is its default")
        << u"echo $sys_lang"_s << QStringList{u"echo|english"_s};
    QTest::newRow("pb_: the command before runs again")
        << u"seta sys_lang a;pb_x y"_s << QStringList{u"seta|sys_lang|a"_s, u"seta|sys_lang|a"_s};
    QTest::newRow("backslash: read as /") << u"exec a\\b.cfg"_s << QStringList{u"exec|a/b.cfg"_s};
}

void tst_GameTextConsole::configTextRunsAsTheGameRunsIt() {
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    QStringList ran;
    for (const QStringList& command : configCommandsAsText(text))
        ran.append(command.join(u'|'));
    QCOMPARE(ran, commands);
}

// Every way a command changes a setting, as the font readers need
// sys_lang and the size limits.
void tst_GameTextConsole::settingsChangeInEveryWay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value"); // null: nothing sets it

    QTest::newRow("set: seta") << u"seta sys_lang french"_s << u"sys_lang"_s << u"french"_s;
    QTest::newRow("set: the values joined by single blanks")
        << u"set sys_lang  a   b"_s << u"sys_lang"_s << u"a b"_s;
    QTest::newRow("set: the last one counts")
        << u"seta sys_lang a\nseta SYS_LANG b"_s << u"sys_lang"_s << u"b"_s;
    QTest::newRow("set: sett too") << u"sett sys_lang german"_s << u"sys_lang"_s << u"german"_s;
    QTest::newRow("set: no value sets it empty") << u"set sys_lang"_s << u"sys_lang"_s << u""_s;
    QTest::newRow("set: set alone sets nothing") << u"set"_s << u"sys_lang"_s << QString();
    QTest::newRow("name: the setting's name as the command")
        << u"sys_lang polish"_s << u"sys_lang"_s << u"polish"_s;
    QTest::newRow("name: alone it only shows the value")
        << u"sys_lang"_s << u"sys_lang"_s << QString();
    QTest::newRow("name: any setting asked for") << u"r_mode 4"_s << u"r_mode"_s << u"4"_s;
    QTest::newRow("name: a setting set before") << u"set clan a;clan b"_s << u"clan"_s << u"b"_s;
    QTest::newRow("reset: sys_lang back to english")
        << u"seta sys_lang french;reset sys_lang"_s << u"sys_lang"_s << u"english"_s;
    QTest::newRow("reset: gui_smallFontLimit back to 0.30")
        << u"seta gui_smallFontLimit 0.5;reset gui_smallfontlimit"_s << u"gui_smallFontLimit"_s
        << u"0.30"_s;
    QTest::newRow("reset: gui_mediumFontLimit back to 0.60")
        << u"reset gui_mediumFontLimit"_s << u"gui_mediumFontLimit"_s << u"0.60"_s;
    QTest::newRow("reset: a default not known here is no value")
        << u"seta clan a;reset clan"_s << u"clan"_s << QString();
    QTest::newRow("case: a change of case only changes nothing")
        << u"seta sys_lang french\nseta sys_lang FRENCH"_s << u"sys_lang"_s << u"french"_s;
    QTest::newRow("case: inside one line, against the default too")
        << u"seta sys_lang ENGLISH;"_s << u"sys_lang"_s << u"english"_s;
    QTest::newRow("case: another value in another case changes it")
        << u"seta sys_lang french;seta sys_lang FRENCHY"_s << u"sys_lang"_s << u"FRENCHY"_s;
    QTest::newRow("arguments: $name of a setting set before")
        << u"set lang italian;seta sys_lang $lang"_s << u"sys_lang"_s << u"italian"_s;
    QTest::newRow("pb_: the command before runs again")
        << u"seta sys_lang a;set sys_lang;pb_"_s << u"sys_lang"_s << u""_s;
    QTest::newRow("quoted: a ';' inside double quotes stays")
        << u"seta sys_lang \"a;b\""_s << u"sys_lang"_s << u"a;b"_s;
    QTest::newRow("other commands set nothing")
        << u"bind x \"seta sys_lang a\""_s << u"sys_lang"_s << QString();
}

void tst_GameTextConsole::settingsChangeInEveryWay() {
    QFETCH(QString, text);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    const QByteArray bytes = toWindows1252(text);
    const std::optional<QByteArray> found =
        settingIn(configCommands(bytes), toWindows1252(setting));
    QCOMPARE(found.has_value(), !value.isNull());
    QCOMPARE(fromWindows1252(found.value_or(QByteArray())), value);
}

// Settings are kept in blocks where a longer value moves its setting and
// the space left is taken back now and then: against a plain map, over
// many changes of values that grow, every value stays.
void tst_GameTextConsole::configReadingStopsWhenTold() {
    // A megabyte of short commands; the reading is told to stop once it
    // has read 100 000 bytes.
    QByteArray text;
    while (text.size() < 1024 * 1024)
        text += "seta s" + QByteArray::number(text.size() % 97) + " 1;";
    QList<qint64> asked;
    ConfigReader reader(text, [&](qint64 read) {
        asked.append(read);
        return read < 100000;
    });
    int afterStop = 0;
    while (reader.next()) {
        if (asked.last() >= 100000)
            ++afterStop;
    }
    QCOMPARE(afterStop, 0);
    QCOMPARE(reader.stopped(), u"the reading was stopped"_s);
    // Asked from the start, never more than 64 KiB of text apart.
    QCOMPARE(asked.first(), 0);
    for (qsizetype i = 1; i < asked.size(); ++i)
        QVERIFY(asked[i] - asked[i - 1] <= 64 * 1024);
    QVERIFY(asked.last() >= 100000 && asked.last() < 100000 + 64 * 1024);

    // A second file goes on counting where the first ended, and a reading
    // that is never stopped reads all of both.
    asked.clear();
    // The reader keeps views of its texts: they must outlive it.
    const QByteArray part = text.first(40000);
    ConfigReader both(part, [&](qint64 read) {
        asked.append(read);
        return true;
    });
    while (both.next()) {
    }
    both.continueWith(part);
    while (both.next()) {
    }
    QVERIFY(both.stopped().isEmpty());
    QVERIFY(asked.last() > 40000);
}

void tst_GameTextConsole::settingsKeepEveryValueThroughManyChanges() {
    for (const quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        std::map<QByteArray, QByteArray> expected;
        QByteArray text;
        for (int i = 0; i < 3000; ++i) {
            const QByteArray name = "n" + QByteArray::number(random.bounded(200));
            if (random.bounded(10) == 0) {
                text += "reset " + name + '\n';
                expected.erase(name);
                continue;
            }
            // Longer and longer on the whole, so that settings move.
            const QByteArray value(random.bounded(1 + std::min(2000, i)), 'v');
            text += "set " + name + ' ' + value + '\n';
            expected[name] = value;
        }
        ConfigReader reader(text);
        while (reader.next()) {
        }
        QVERIFY(reader.stopped().isEmpty());
        for (int n = 0; n < 200; ++n) {
            const QByteArray name = "N" + QByteArray::number(n);
            const auto found = expected.find(name.toLower());
            QCOMPARE(reader.setting(name), found == expected.end()
                                               ? std::nullopt
                                               : std::optional<QByteArray>(found->second));
        }
    }
}

void tst_GameTextConsole::tokenizerKeepsAtMost64Arguments() {
    // A command keeps at most 64 arguments.
    QString command;
    for (int i = 0; i < 70; ++i)
        command += u"a "_s;
    QCOMPARE(tokenize(command).size(), 64);
}

void tst_GameTextConsole::tokenizerStopsWhenTheArgumentBufferIsFull() {
    // Each argument takes its bytes and a terminating byte,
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

    QTest::newRow("key name: one character is its byte") << u"a"_s << 97 << u"a"_s;
    QTest::newRow("key name: case kept for one character") << u"A"_s << 65 << u"A"_s;
    QTest::newRow("key name: digit") << u"1"_s << 49 << u"1"_s;
    QTest::newRow("key name: named, any case") << u"tAb"_s << 9 << u"TAB"_s;
    QTest::newRow("key name: SPACE") << u"space"_s << 32 << u"SPACE"_s;
    QTest::newRow("key name: a blank is SPACE") << u" "_s << 32 << u"SPACE"_s;
    QTest::newRow("key name: MOUSE1") << u"mouse1"_s << 187 << u"MOUSE1"_s;
    QTest::newRow("key name: MWHEELUP") << u"MWHEELUP"_s << 196 << u"MWHEELUP"_s;
    QTest::newRow("key name: KP_HOME") << u"kp_home"_s << 165 << u"KP_HOME"_s;
    QTest::newRow("key name: F12") << u"f12"_s << 160 << u"F12"_s;
    QTest::newRow("key name: PRINTSCREEN") << u"PRINTSCREEN"_s << 252 << u"PRINTSCREEN"_s;
    QTest::newRow("key name: SEMICOLON") << u"semicolon"_s << 59 << u"SEMICOLON"_s;
    QTest::newRow("key name: APOSTROPHE") << u"APOSTROPHE"_s << 39 << u"APOSTROPHE"_s;
    QTest::newRow("key name: 0x hex") << u"0x41"_s << 65 << u"A"_s;
    QTest::newRow("key name: 0x hex of a named key") << u"0x0d"_s << 13 << u"ENTER"_s;
    QTest::newRow("key name: 0x upper-case digits count 0") << u"0xAB"_s << 0 << u"0x00"_s;
    QTest::newRow("key name: 0X is no hex") << u"0X41"_s << -1 << QString();
    QTest::newRow("key name: hex needs two digits") << u"0x4"_s << -1 << QString();
    QTest::newRow("key name: unknown name") << u"shift1"_s << -1 << QString();
    QTest::newRow("key name: empty") << QString() << -1 << QString();
    QTest::newRow("key written back: an upper-half byte is another key")
        << u"\u00E9"_s << 233 << u"AUX2"_s;
    QTest::newRow("key written back: quote in hex") << u"\""_s << 34 << u"0x22"_s;
    QTest::newRow("key name: a backslash is read as /") << u"\\"_s << 47 << u"/"_s;
    QTest::newRow("key written back: backslash in hex") << u"0x5c"_s << 92 << u"0x5c"_s;
    QTest::newRow("key name: the modifiers of either side have their own numbers")
        << u"leftCtrl"_s << kFirstSideModifierKey + 2 << u"LEFTCTRL"_s;
    QTest::newRow("key written back: 253 is no modifier") << u"0xfd"_s << 253 << u"0xfd"_s;
}

void tst_GameTextConsole::keyNamesOfTheBindCommand() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(keyNumber(text), number);
    QCOMPARE(keyName(number), name);
}

// Every key the game knows by a name, with its number: facts of the game,
// read in any case and written back in capitals.
void tst_GameTextConsole::everyNamedKeyHasItsNumber_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("TAB") << u"TAB"_s << 9;
    QTest::newRow("ENTER") << u"ENTER"_s << 13;
    QTest::newRow("ESCAPE") << u"ESCAPE"_s << 27;
    QTest::newRow("SPACE") << u"SPACE"_s << 32;
    QTest::newRow("APOSTROPHE") << u"APOSTROPHE"_s << 39;
    QTest::newRow("SEMICOLON") << u"SEMICOLON"_s << 59;
    QTest::newRow("BACKSPACE") << u"BACKSPACE"_s << 127;
    QTest::newRow("COMMAND") << u"COMMAND"_s << 128;
    QTest::newRow("CAPSLOCK") << u"CAPSLOCK"_s << 129;
    QTest::newRow("SCROLL") << u"SCROLL"_s << 130;
    QTest::newRow("PAUSE") << u"PAUSE"_s << 132;
    QTest::newRow("UPARROW") << u"UPARROW"_s << 133;
    QTest::newRow("DOWNARROW") << u"DOWNARROW"_s << 134;
    QTest::newRow("LEFTARROW") << u"LEFTARROW"_s << 135;
    QTest::newRow("RIGHTARROW") << u"RIGHTARROW"_s << 136;
    QTest::newRow("LWIN") << u"LWIN"_s << 137;
    QTest::newRow("RWIN") << u"RWIN"_s << 138;
    QTest::newRow("MENU") << u"MENU"_s << 139;
    QTest::newRow("ALT") << u"ALT"_s << 140;
    QTest::newRow("CTRL") << u"CTRL"_s << 141;
    QTest::newRow("SHIFT") << u"SHIFT"_s << 142;
    QTest::newRow("INS") << u"INS"_s << 143;
    QTest::newRow("DEL") << u"DEL"_s << 144;
    QTest::newRow("PGDN") << u"PGDN"_s << 145;
    QTest::newRow("PGUP") << u"PGUP"_s << 146;
    QTest::newRow("HOME") << u"HOME"_s << 147;
    QTest::newRow("END") << u"END"_s << 148;
    QTest::newRow("F1") << u"F1"_s << 149;
    QTest::newRow("F2") << u"F2"_s << 150;
    QTest::newRow("F3") << u"F3"_s << 151;
    QTest::newRow("F4") << u"F4"_s << 152;
    QTest::newRow("F5") << u"F5"_s << 153;
    QTest::newRow("F6") << u"F6"_s << 154;
    QTest::newRow("F7") << u"F7"_s << 155;
    QTest::newRow("F8") << u"F8"_s << 156;
    QTest::newRow("F9") << u"F9"_s << 157;
    QTest::newRow("F10") << u"F10"_s << 158;
    QTest::newRow("F11") << u"F11"_s << 159;
    QTest::newRow("F12") << u"F12"_s << 160;
    QTest::newRow("KP_HOME") << u"KP_HOME"_s << 165;
    QTest::newRow("KP_UPARROW") << u"KP_UPARROW"_s << 166;
    QTest::newRow("KP_PGUP") << u"KP_PGUP"_s << 167;
    QTest::newRow("KP_LEFTARROW") << u"KP_LEFTARROW"_s << 168;
    QTest::newRow("KP_5") << u"KP_5"_s << 169;
    QTest::newRow("KP_RIGHTARROW") << u"KP_RIGHTARROW"_s << 170;
    QTest::newRow("KP_END") << u"KP_END"_s << 171;
    QTest::newRow("KP_DOWNARROW") << u"KP_DOWNARROW"_s << 172;
    QTest::newRow("KP_PGDN") << u"KP_PGDN"_s << 173;
    QTest::newRow("KP_ENTER") << u"KP_ENTER"_s << 174;
    QTest::newRow("KP_INS") << u"KP_INS"_s << 175;
    QTest::newRow("KP_DEL") << u"KP_DEL"_s << 176;
    QTest::newRow("KP_SLASH") << u"KP_SLASH"_s << 177;
    QTest::newRow("KP_MINUS") << u"KP_MINUS"_s << 179;
    QTest::newRow("KP_PLUS") << u"KP_PLUS"_s << 181;
    QTest::newRow("KP_NUMLOCK") << u"KP_NUMLOCK"_s << 182;
    QTest::newRow("KP_STAR") << u"KP_STAR"_s << 183;
    QTest::newRow("KP_EQUALS") << u"KP_EQUALS"_s << 184;
    QTest::newRow("MOUSE1") << u"MOUSE1"_s << 187;
    QTest::newRow("MOUSE2") << u"MOUSE2"_s << 188;
    QTest::newRow("MOUSE3") << u"MOUSE3"_s << 189;
    QTest::newRow("MOUSE4") << u"MOUSE4"_s << 190;
    QTest::newRow("MOUSE5") << u"MOUSE5"_s << 191;
    QTest::newRow("MOUSE6") << u"MOUSE6"_s << 192;
    QTest::newRow("MOUSE7") << u"MOUSE7"_s << 193;
    QTest::newRow("MOUSE8") << u"MOUSE8"_s << 194;
    QTest::newRow("MWHEELDOWN") << u"MWHEELDOWN"_s << 195;
    QTest::newRow("MWHEELUP") << u"MWHEELUP"_s << 196;
    QTest::newRow("JOY1") << u"JOY1"_s << 197;
    QTest::newRow("JOY2") << u"JOY2"_s << 198;
    QTest::newRow("JOY3") << u"JOY3"_s << 199;
    QTest::newRow("JOY4") << u"JOY4"_s << 200;
    QTest::newRow("JOY5") << u"JOY5"_s << 201;
    QTest::newRow("JOY6") << u"JOY6"_s << 202;
    QTest::newRow("JOY7") << u"JOY7"_s << 203;
    QTest::newRow("JOY8") << u"JOY8"_s << 204;
    QTest::newRow("JOY9") << u"JOY9"_s << 205;
    QTest::newRow("JOY10") << u"JOY10"_s << 206;
    QTest::newRow("JOY11") << u"JOY11"_s << 207;
    QTest::newRow("JOY12") << u"JOY12"_s << 208;
    QTest::newRow("JOY13") << u"JOY13"_s << 209;
    QTest::newRow("JOY14") << u"JOY14"_s << 210;
    QTest::newRow("JOY15") << u"JOY15"_s << 211;
    QTest::newRow("JOY16") << u"JOY16"_s << 212;
    QTest::newRow("JOY17") << u"JOY17"_s << 213;
    QTest::newRow("JOY18") << u"JOY18"_s << 214;
    QTest::newRow("JOY19") << u"JOY19"_s << 215;
    QTest::newRow("JOY20") << u"JOY20"_s << 216;
    QTest::newRow("JOY21") << u"JOY21"_s << 217;
    QTest::newRow("JOY22") << u"JOY22"_s << 218;
    QTest::newRow("JOY23") << u"JOY23"_s << 219;
    QTest::newRow("JOY24") << u"JOY24"_s << 220;
    QTest::newRow("JOY25") << u"JOY25"_s << 221;
    QTest::newRow("JOY26") << u"JOY26"_s << 222;
    QTest::newRow("JOY27") << u"JOY27"_s << 223;
    QTest::newRow("JOY28") << u"JOY28"_s << 225;
    QTest::newRow("JOY29") << u"JOY29"_s << 226;
    QTest::newRow("JOY30") << u"JOY30"_s << 227;
    QTest::newRow("JOY31") << u"JOY31"_s << 228;
    QTest::newRow("JOY32") << u"JOY32"_s << 229;
    QTest::newRow("AUX1") << u"AUX1"_s << 230;
    QTest::newRow("AUX2") << u"AUX2"_s << 233;
    QTest::newRow("AUX3") << u"AUX3"_s << 234;
    QTest::newRow("AUX4") << u"AUX4"_s << 235;
    QTest::newRow("AUX5") << u"AUX5"_s << 237;
    QTest::newRow("AUX6") << u"AUX6"_s << 238;
    QTest::newRow("AUX7") << u"AUX7"_s << 239;
    QTest::newRow("AUX8") << u"AUX8"_s << 240;
    QTest::newRow("AUX9") << u"AUX9"_s << 243;
    QTest::newRow("AUX10") << u"AUX10"_s << 244;
    QTest::newRow("AUX11") << u"AUX11"_s << 245;
    QTest::newRow("AUX12") << u"AUX12"_s << 246;
    QTest::newRow("AUX13") << u"AUX13"_s << 247;
    QTest::newRow("AUX14") << u"AUX14"_s << 248;
    QTest::newRow("AUX15") << u"AUX15"_s << 250;
    QTest::newRow("AUX16") << u"AUX16"_s << 251;
    QTest::newRow("PRINTSCREEN") << u"PRINTSCREEN"_s << 252;
    QTest::newRow("LEFTALT") << u"LEFTALT"_s << 256;
    QTest::newRow("RIGHTALT") << u"RIGHTALT"_s << 257;
    QTest::newRow("LEFTCTRL") << u"LEFTCTRL"_s << 258;
    QTest::newRow("RIGHTCTRL") << u"RIGHTCTRL"_s << 259;
    QTest::newRow("LEFTSHIFT") << u"LEFTSHIFT"_s << 260;
    QTest::newRow("RIGHTSHIFT") << u"RIGHTSHIFT"_s << 261;
}

void tst_GameTextConsole::everyNamedKeyHasItsNumber() {
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(keyNumber(name), number);
    QCOMPARE(keyNumber(name.toLower()), number);
    QCOMPARE(keyName(number), name);
    // Numbered names are written without leading zeros.
    if (name.back().isDigit() && !name.startsWith(u"KP_"_s))
        QCOMPARE(keyNumber(QString(name).insert(name.indexOf(QRegularExpression(u"\\d"_s)), u'0')),
                 kNoKey);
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

    QTest::newRow("bind and seta: a plain name")
        << u"k"_s << u"^1Big Vex^c950"_s << u"k"_s << u"k"_s << u"seta ui_name '^1Big Vex^c950'"_s
        << QStringList{u"bind|k|seta ui_name '^1Big Vex^c950'"_s}
        << QStringList{u"seta|ui_name|^1Big Vex^c950"_s} << u"^1Big Vex^c950"_s << QStringList{};
    QTest::newRow("seta: an empty name")
        << u"F1"_s << QString() << u"F1"_s << u"F1"_s << u"seta ui_name ''"_s
        << QStringList{u"bind|F1|seta ui_name ''"_s} << QStringList{u"seta|ui_name|"_s} << u""_s
        << QStringList{};
    QTest::newRow("command buffer: ';' empties the name, the rest runs as 'tor'")
        << u"k"_s << u"Vex;tor"_s << u"k"_s << u"k"_s << u"seta ui_name 'Vex;tor'"_s
        << QStringList{u"bind|k|seta ui_name 'Vex;tor'"_s}
        << QStringList{u"seta|ui_name"_s, u"tor"_s} << u""_s
        << QStringList{u"ExtraCommandOnPress"_s, u"NameChanged"_s};
    QTest::newRow("command buffer: the part after ';' can set the name")
        << u"k"_s << u"x;ui_name y"_s << u"k"_s << u"k"_s << u"seta ui_name 'x;ui_name y'"_s
        << QStringList{u"bind|k|seta ui_name 'x;ui_name y'"_s}
        << QStringList{u"seta|ui_name"_s, u"ui_name|y"_s} << u"y"_s
        << QStringList{u"NameChanged"_s};
    QTest::newRow("quoted: '\"' ends the bound text, the name is empty")
        << u"k"_s << u"Vex\"tor"_s << u"k"_s << u"k"_s << u"seta ui_name 'Vex tor"_s
        << QStringList{u"bind|k|seta ui_name 'Vex|tor"_s} << QStringList{u"seta|ui_name"_s} << u""_s
        << QStringList{u"NameChanged"_s};
    QTest::newRow("quoted: it's becomes it s")
        << u"k"_s << u"it's"_s << u"k"_s << u"k"_s << u"seta ui_name 'it's'"_s
        << QStringList{u"bind|k|seta ui_name 'it's'"_s} << QStringList{u"seta|ui_name|it|s"_s}
        << u"it s"_s << QStringList{u"NameChanged"_s};
    QTest::newRow("quoted: codes after an apostrophe come apart")
        << u"k"_s << u"it's^1x"_s << u"k"_s << u"k"_s << u"seta ui_name 'it's^1x'"_s
        << QStringList{u"bind|k|seta ui_name 'it's^1x'"_s}
        << QStringList{u"seta|ui_name|it|s|^|1|x"_s} << u"it s ^ 1 x"_s
        << QStringList{u"NameChanged"_s};
    QTest::newRow("arguments: a name of '$' reads a setting and ends")
        << u"k"_s << u"$"_s << u"k"_s << u"k"_s << u"seta ui_name '$'"_s
        << QStringList{u"bind|k|seta ui_name '$'"_s} << QStringList{u"seta|ui_name"_s} << u""_s
        << QStringList{u"SettingExpanded"_s, u"NameChanged"_s};
    QTest::newRow("config file: a line break makes two commands when the config is read")
        << u"k"_s << u"a\nquit"_s << u"k"_s << QString() << QString()
        << QStringList{u"bind|k"_s, u"quit"_s} << QStringList{} << QString()
        << QStringList{u"NothingBound"_s, u"ExtraCommandOnExec"_s};
    QTest::newRow("config file: the game stops reading the file at a NUL")
        << u"k"_s << u"a\0quit"_s << u"k"_s << QString() << QString() << QStringList{u"bind|k"_s}
        << QStringList{} << QString() << QStringList{u"NothingBound"_s};
    QTest::newRow("command buffer: '\"' then ';' binds a second key")
        << u"k"_s << u"x\";bind j \"quit"_s << u"k"_s << u"k"_s << u"seta ui_name 'x"_s
        << QStringList{u"bind|k|seta ui_name 'x"_s, u"bind|j|quit'"_s}
        << QStringList{u"seta|ui_name"_s} << u""_s
        << QStringList{u"ExtraCommandOnExec"_s, u"NameChanged"_s};
    QTest::newRow("Windows-1252: the game sets '?' for a character it lacks")
        << u"k"_s << u"Vex\U0001F600"_s << u"k"_s << u"k"_s << u"seta ui_name 'Vex?'"_s
        << QStringList{u"bind|k|seta ui_name 'Vex?'"_s} << QStringList{u"seta|ui_name|Vex?"_s}
        << u"Vex?"_s << QStringList{};

    QTest::newRow("key name: an empty key takes the command as the key's name")
        << QString() << u"Vex"_s << u"seta ui_name 'Vex'"_s << QString() << QString()
        << QStringList{u"bind|seta ui_name 'Vex'"_s} << QStringList{} << QString()
        << QStringList{u"InvalidKey"_s};
    QTest::newRow("blanks: a blank key is no key either")
        << u"  "_s << u"Vex"_s << u"seta ui_name 'Vex'"_s << QString() << QString()
        << QStringList{u"bind|seta ui_name 'Vex'"_s} << QStringList{} << QString()
        << QStringList{u"InvalidKey"_s};
    QTest::newRow("quoted: a '\"' key binds SPACE to the rest")
        << u"\""_s << u"Vex"_s << u" "_s << u"SPACE"_s << u"seta ui_name Vex"_s
        << QStringList{u"bind| |seta|ui_name|Vex"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{u"KeyNamedOtherwise"_s};
    QTest::newRow("bind: a key with a blank binds its first word")
        << u"a b"_s << u"Vex"_s << u"a"_s << u"a"_s << u"b seta ui_name 'Vex'"_s
        << QStringList{u"bind|a|b|seta ui_name 'Vex'"_s} << QStringList{u"b|seta|ui_name|Vex"_s}
        << QString()
        << QStringList{u"KeyNamedOtherwise"_s, u"ExtraCommandOnPress"_s, u"NameNotSet"_s};
    QTest::newRow("command buffer: a ';' key splits the bind")
        << u";"_s << u"Vex"_s << QString() << QString() << QString()
        << QStringList{u"bind"_s, u"seta ui_name 'Vex'"_s} << QStringList{} << QString()
        << QStringList{u"ExtraCommandOnExec"_s, u"ExtraCommandOnExec"_s, u"NoBind"_s};
    QTest::newRow("key name: SEMICOLON names the ';' key")
        << u"SEMICOLON"_s << u"Vex"_s << u"SEMICOLON"_s << u"SEMICOLON"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|SEMICOLON|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{};
    QTest::newRow("key name: named keys ignore case")
        << u"mwheelup"_s << u"Vex"_s << u"mwheelup"_s << u"MWHEELUP"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|mwheelup|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{};
    QTest::newRow("key name: a capital letter is a key the keyboard never sends")
        << u"A"_s << u"Vex"_s << u"A"_s << u"A"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|A|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{u"KeyNeverSent"_s};
    QTest::newRow("key name: 0x hex binds the key by number")
        << u"0x6b"_s << u"Vex"_s << u"0x6b"_s << u"k"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|0x6b|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{u"KeyNamedOtherwise"_s};
    QTest::newRow("key name: a modifier of one side")
        << u"LEFTCTRL"_s << u"Vex"_s << u"LEFTCTRL"_s << u"LEFTCTRL"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|LEFTCTRL|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{};
    QTest::newRow("backslash: the key \\ binds /")
        << u"\\"_s << u"Vex"_s << u"/"_s << u"/"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|/|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{u"KeyNamedOtherwise"_s, u"Backslash"_s};
    QTest::newRow("backslash: a\\b sets a/b")
        << u"k"_s << u"a\\b"_s << u"k"_s << u"k"_s << u"seta ui_name 'a/b'"_s
        << QStringList{u"bind|k|seta ui_name 'a/b'"_s} << QStringList{u"seta|ui_name|a/b"_s}
        << u"a/b"_s << QStringList{u"Backslash"_s, u"NameChanged"_s};
    QTest::newRow("pb_: the anti-cheat takes it unread, the command before runs again")
        << u"k"_s << u";pb_"_s << u"k"_s << u"k"_s << u"seta ui_name ';pb_'"_s
        << QStringList{u"bind|k|seta ui_name ';pb_'"_s}
        << QStringList{u"seta|ui_name"_s, u"seta|ui_name"_s} << u""_s
        << QStringList{u"NameChanged"_s};
    QTest::newRow("key name: blanks around a key name no other key")
        << u" F5 "_s << u"Vex"_s << u"F5"_s << u"F5"_s << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|F5|seta ui_name 'Vex'"_s} << QStringList{u"seta|ui_name|Vex"_s}
        << u"Vex"_s << QStringList{};
    QTest::newRow("key name: an unknown name binds nothing")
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

    QTest::newRow("settings: the line's own seta runs first")
        << u"bind TAB \"seta ui_name 'Vex'\"; seta ui_name Rex"_s << u"TAB"_s << u"TAB"_s
        << u"seta ui_name 'Vex'"_s
        << QStringList{u"bind|TAB|seta ui_name 'Vex'"_s, u"seta|ui_name|Rex"_s}
        << QStringList{u"seta|ui_name|Vex"_s} << u"Vex"_s << QStringList{u"ExtraCommandOnExec"_s};
    QTest::newRow("unbind: unbinding again leaves nothing to press")
        << u"bind k \"seta ui_name Vex\"; unbind k"_s << u"k"_s << u"k"_s << QString()
        << QStringList{u"bind|k|seta ui_name Vex"_s, u"unbind|k"_s} << QStringList{} << QString()
        << QStringList{u"ExtraCommandOnExec"_s, u"NameNotSet"_s};
    QTest::newRow("reset: reset sets the default name")
        << u"bind k \"reset ui_name\""_s << u"k"_s << u"k"_s << u"reset ui_name"_s
        << QStringList{u"bind|k|reset ui_name"_s} << QStringList{u"reset|ui_name"_s} << u"Player"_s
        << QStringList{};
    QTest::newRow("commands: commands and settings ignore case")
        << u"BIND k \"SET UI_NAME Vex\""_s << u"k"_s << u"k"_s << u"SET UI_NAME Vex"_s
        << QStringList{u"BIND|k|SET UI_NAME Vex"_s} << QStringList{u"SET|UI_NAME|Vex"_s} << u"Vex"_s
        << QStringList{};
    QTest::newRow("bind: the key alone only shows its binding")
        << u"bind k"_s << u"k"_s << QString() << QString() << QStringList{u"bind|k"_s}
        << QStringList{} << QString() << QStringList{u"NothingBound"_s};
    QTest::newRow("settings: a change of letter case only changes nothing")
        << u"bind k \"seta ui_name Vex; ui_name VEX\""_s << u"k"_s << u"k"_s
        << u"seta ui_name Vex; ui_name VEX"_s
        << QStringList{u"bind|k|seta ui_name Vex; ui_name VEX"_s}
        << QStringList{u"seta|ui_name|Vex"_s, u"ui_name|VEX"_s} << u"Vex"_s << QStringList{};
    QTest::newRow("unbind: a text no key is called unbinds every key bound to it")
        << u"bind k \"seta ui_name Vex\"; unbind \"SETA UI_NAME VEX\""_s << u"k"_s << u"k"_s
        << QString() << QStringList{u"bind|k|seta ui_name Vex"_s, u"unbind|SETA UI_NAME VEX"_s}
        << QStringList{} << QString() << QStringList{u"ExtraCommandOnExec"_s, u"NameNotSet"_s};
    QTest::newRow("arguments: $name reads any setting set before")
        << u"set clan Rex; bind k \"seta ui_name $clan\""_s << u"k"_s << u"k"_s
        << u"seta ui_name $clan"_s << QStringList{u"set|clan|Rex"_s, u"bind|k|seta ui_name $clan"_s}
        << QStringList{u"seta|ui_name|Rex"_s} << u"Rex"_s
        << QStringList{u"ExtraCommandOnExec"_s, u"SettingExpanded"_s};
    QTest::newRow("arguments: $ui_name reads the name set before")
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

    QTest::newRow("bind: 1008 bytes fit its 1024") << 1008 << true << true << QStringList{};
    QTest::newRow("bind: 1009 bytes overflow its 1024")
        << 1009 << true << true << QStringList{u"BindOverflow"_s};
    QTest::newRow("arguments: the bound text no longer fits 2048 bytes")
        << 2030 << false << false << QStringList{u"NothingBound"_s};
    QTest::newRow("command buffer: the line no longer fits the 64 KB buffer")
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
