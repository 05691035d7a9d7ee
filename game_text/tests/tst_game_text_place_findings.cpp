// What the game's places do with a name: each finding, the place it names
// and where in the name it points.

#include "game_text/findings.h"
#include "game_text/other_players.h"
#include "game_text/place_findings.h"
#include "game_text/windows_1252.h"

#include <QTest>

using namespace hueloom::game_text;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PlaceFindingKind)
Q_DECLARE_METATYPE(GamePlace)

namespace {

const PlaceFinding* find(const std::vector<PlaceFinding>& findings, PlaceFindingKind kind) {
    const auto found = std::find_if(findings.begin(), findings.end(),
                                    [&](const PlaceFinding& f) { return f.kind == kind; });
    return found == findings.end() ? nullptr : &*found;
}

} // namespace

class TestPlaceFindings : public QObject {
    Q_OBJECT

private slots:
    void findings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PlaceFindingKind>("kind");
        QTest::addColumn<GamePlace>("place");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("words"); // a part of the message

        QTest::newRow("chat stray caret")
            << QString(124, u'a') << PlaceFindingKind::ChatCut << GamePlace::Chat << -1
            << u"a stray \u201C^\u201D after the name"_s;
        QTest::newRow("chat cut") << QString(130, u'a') << PlaceFindingKind::ChatCut
                                  << GamePlace::Chat << 125
                                  << u"only the first 125 of the name's 130 bytes"_s;
        QTest::newRow("chat room")
            << QString(100, u'a') << PlaceFindingKind::ChatRoom << GamePlace::Chat << -1
            << u"message of 127 bytes in open chat, 122 while spectating and 125 in a "
               "tournament"_s;
        QTest::newRow("chat room past the server's cut")
            << QString(200, u'a') << PlaceFindingKind::ChatRoom << GamePlace::Chat << -1
            << u"message of 52 bytes"_s;
        QTest::newRow("no room") << QString(260, u'a') << PlaceFindingKind::ChatRoom
                                 << GamePlace::Chat << -1 << u"no room is left"_s;
        // Team chat's room counts the team's mark after the name and the
        // team's colour before the message.
        QTest::newRow("team chat room")
            << QString(100, u'a') << PlaceFindingKind::TeamChatRoom << GamePlace::TeamChat << -1
            << u"Team chat: room is left for a message of 114 bytes: the server puts the team's "
               "mark, \u201C (^c683Marine^0)\u201D or \u201C (^c950Strogg^0)\u201D (16 bytes), "
               "after the name's \u201C^0\u201D and the team's colour (5 bytes) before the "
               "message"_s;
        QTest::newRow("team chat room before open chat's")
            << QString(93, u'a') << PlaceFindingKind::TeamChatRoom << GamePlace::TeamChat << -1
            << u"message of 121 bytes"_s;
        QTest::newRow("team chat no room") << QString(260, u'a') << PlaceFindingKind::TeamChatRoom
                                           << GamePlace::TeamChat << -1 << u"no room is left"_s;
        // Other players keep 127 bytes of the name part, the mark cut first.
        QTest::newRow("team chat mark cut")
            << QString(110, u'a') << PlaceFindingKind::TeamChatRoom << GamePlace::TeamChat << -1
            << u"Other players see only \u201C (^c683Marine\u201D of the mark."_s;
        QTest::newRow("team chat mark gone")
            << QString(123, u'a') << PlaceFindingKind::TeamChatRoom << GamePlace::TeamChat << -1
            << u"Other players see none of the mark."_s;
        QTest::newRow("code completed") << u"Vex^c9"_s << PlaceFindingKind::CodeCompleted
                                        << GamePlace::Chat << 3 << u"becomes \u201C^c9^0\u201D"_s;
        QTest::newRow("caret and c")
            << u"Vex^c"_s << PlaceFindingKind::CodeCompleted << GamePlace::Chat << 3
            << u"\u201C^c^0^\u201D, and \u201C0: \u201D after it shows"_s;
        QTest::newRow("completed in the kill feed")
            << u"Vex^c9"_s << PlaceFindingKind::CodeCompleted << GamePlace::Chat << 3
            << u"in the kill feed \u201C^c9 ^\u201D, and \u201Cr\u201D after it shows"_s;
        QTest::newRow("team kill feed")
            << u"^1Vex"_s << PlaceFindingKind::NoColours << GamePlace::TeamKillFeed << -1
            << u"remove the name's codes and show it in the team's colour, as \u201CVex\u201D."_s;
        QTest::newRow("team kill feed icons")
            << u"^Iw06Vex^Iw00"_s << PlaceFindingKind::NoColours << GamePlace::TeamKillFeed << -1
            << u"as \u201CVex\u201D"_s;
        QTest::newRow("team kill feed carets")
            << u"^^^^^^"_s << PlaceFindingKind::NoColours << GamePlace::TeamKillFeed << -1
            << u"as \u201C^^^\u201D (a caret that starts no code stays"_s;
        QTest::newRow("team kill feed live code")
            << u"A^z1B"_s << PlaceFindingKind::NoColours << GamePlace::TeamKillFeed << -1
            << u"as \u201CA^1B\u201D"_s;
        QTest::newRow("team kill feed quotes what the feed shows")
            << u"^1"_s + QString(5000, u'a') << PlaceFindingKind::NoColours
            << GamePlace::TeamKillFeed << -1
            << u"as \u201C"_s + QString(35, u'a') + u"\u2026\u201D."_s;
        QTest::newRow("team kill feed no name")
            << u"^1^2"_s << PlaceFindingKind::NoColours << GamePlace::TeamKillFeed << -1
            << u"so it shows no name"_s;
        QTest::newRow("tab") << u"Vex\ttor"_s << PlaceFindingKind::TabSplitsColumns
                             << GamePlace::Scoreboard << 3
                             << u"next column of the row, the clan's"_s;
        QTest::newRow("name box")
            << QString(24, u'a') << PlaceFindingKind::NameBoxTooLong << GamePlace::NameBox << -1
            << u"take 23 bytes; this name has 24, so it cannot be typed there. When the "
               "menu opens, a box scrolls a name wider than itself by as "
               "much as the name's width, as the box measures it, passes "
               "it, and one character more; the box measures characters "
               "no wider, and often narrower, than it draws them, so it "
               "shows a part of the name, and the last characters of a "
               "long name can stay out of view. Backspace there cuts the "
               "name to 22 bytes"_s;
        // The in-game menu's box holds the server's copy, and closing the
        // menu writes it back.
        QTest::newRow("in-game name box percent")
            << u"A%B"_s << PlaceFindingKind::ServerCopyWrittenBack << GamePlace::InGameNameBox << -1
            << u"In-game menu: its name box is filled from the server's copy of the name, "
               "\u201CA.B\u201D, and closing the menu writes that copy back as the player's "
               "name."_s;
        QTest::newRow("in-game name box digits")
            << u"12345"_s << PlaceFindingKind::ServerCopyWrittenBack << GamePlace::InGameNameBox
            << -1 << u"copy of the name, \u201C12345_\u201D,"_s;
        QTest::newRow("in-game name box byte 255")
            << u"Vex\u00FFtor"_s << PlaceFindingKind::ServerCopyWrittenBack
            << GamePlace::InGameNameBox << -1 << u"copy of the name, \u201CVex\u201D,"_s;
        QTest::newRow("tournament history")
            << QString(31, u'a') + u"bc"_s << PlaceFindingKind::TournamentHistoryCut
            << GamePlace::TournamentHistory << -1 << u"first 31 bytes"_s;
        QTest::newRow("byte 255") << u"Vex\u00FFtor"_s << PlaceFindingKind::ByteFFShiftsSettings
                                  << GamePlace::OtherPlayers << 3
                                  << u"so they see \u201CVex\u201D, and it shifts the player's "
                                     "later settings; in chat the rest of the name takes the "
                                     "message's place and the message typed is lost "
                                     "(\u201Cgg\u201D becomes \u201CVex: tor\u201D)."_s;
        QTest::newRow("byte 255 ends a name servers add _ to")
            << u"12\u00FF"_s << PlaceFindingKind::ByteFFShiftsSettings << GamePlace::OtherPlayers
            << 2 << u"so they see \u201C12_\u201D"_s;
        QTest::newRow("w13") << u"^iw13"_s << PlaceFindingKind::IconNeedsDefinition
                             << GamePlace::EveryPlace << 0 << u"draws nothing unless"_s;
    }

    void findings() {
        QFETCH(QString, name);
        QFETCH(PlaceFindingKind, kind);
        QFETCH(GamePlace, place);
        QFETCH(int, position);
        QFETCH(QString, words);
        const std::vector<PlaceFinding> found = placeFindings(EncodedName(name));
        const PlaceFinding* finding = find(found, kind);
        QVERIFY(finding);
        QCOMPARE(finding->place, place);
        QCOMPARE(finding->position, position);
        QVERIFY2(finding->message.contains(words), qPrintable(finding->message));
    }

    void limitsNotReached() {
        const std::vector<PlaceFinding> found = placeFindings(EncodedName(u"^1Vex^7tor"_s));
        QCOMPARE(found.size(), std::size_t(1)); // only the team kill feed's
        QVERIFY(
            !find(placeFindings(EncodedName(QString(23, u'a'))), PlaceFindingKind::NameBoxTooLong));
        QVERIFY(!find(placeFindings(EncodedName(QString(31, u'a'))),
                      PlaceFindingKind::TournamentHistoryCut));
        QVERIFY(!find(placeFindings(EncodedName(QString(123, u'a'))), PlaceFindingKind::ChatCut));
        // Chat keeps 127 bytes of a remote player's message whatever the
        // name: a 90-byte name shortens none.
        QVERIFY(!find(placeFindings(EncodedName(QString(90, u'a'))), PlaceFindingKind::ChatRoom));
        // Team chat's mark and colour shorten it from 93 bytes, open chat's
        // from 109, and the spectator's mark from 96.
        QVERIFY(
            !find(placeFindings(EncodedName(QString(92, u'a'))), PlaceFindingKind::TeamChatRoom));
        QVERIFY(!find(placeFindings(EncodedName(QString(93, u'a'))), PlaceFindingKind::ChatRoom));
        // The mark shows whole up to a name of 107 bytes.
        const PlaceFinding* whole =
            find(placeFindings(EncodedName(QString(107, u'a'))), PlaceFindingKind::TeamChatRoom);
        QVERIFY(whole && !whole->message.contains(u"of the mark"_s));
        // The server's copy is the name: nothing is written back.
        QVERIFY(!find(placeFindings(EncodedName(u"^1Vex 100"_s)),
                      PlaceFindingKind::ServerCopyWrittenBack));
        // What others see ends at byte 255: 123 bytes show whole.
        QVERIFY(!find(placeFindings(EncodedName(QString(123, u'a') + u"\u00FF"_s)),
                      PlaceFindingKind::ChatCut));
        // A lone caret at the end stays a caret: "^^0" is no code.
        QVERIFY(!find(placeFindings(EncodedName(u"Vex^"_s)), PlaceFindingKind::CodeCompleted));
        QVERIFY(
            !find(placeFindings(EncodedName(u"^iw16"_s)), PlaceFindingKind::IconNeedsDefinition));
        QCOMPARE(chatMessageRoom(u"Vex"_s), 127);
        QCOMPARE(chatMessageRoom(QString(127, u'a')), 108);
        QCOMPARE(chatMessageRoom(QString(300, u'a')), 0);
    }

    void otherPlayersReceiveTheServersCopy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("received");
        QTest::newRow("as typed") << u"^1Vex"_s << u"^1Vex"_s;
        QTest::newRow("% becomes .") << u"A%B"_s << u"A.B"_s;
        QTest::newRow("byte 255 ends it") << u"AB\u00FFCD"_s << u"AB"_s;
        QTest::newRow("a number gets _") << u"-1.5"_s << u"-1.5_"_s;
        QTest::newRow("a number once % is .") << u"1%5"_s << u"1.5_"_s;
        QTest::newRow("an empty name gets _") << QString() << u"_"_s;
        QTest::newRow("byte 255 first: empty, uncut")
            << u"\u00FF"_s + QString(1023, u'a') << u"_"_s;
        QTest::newRow("1023 bytes kept") << QString(1030, u'a') << QString(1023, u'a');
        QTest::newRow("nothing after a NUL") << u"ab\0cd"_s << u"ab"_s;
    }

    void otherPlayersReceiveTheServersCopy() {
        QFETCH(QString, name);
        QFETCH(QString, received);
        QCOMPARE(fromWindows1252(nameOthersReceive(EncodedName(name))), received);
    }

    void chatLineAsOthersSeeIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("line"); // null: nobody sees it
        const int open = int(ChatWay::Open);
        QTest::newRow("open chat") << u"Vex"_s << u"gg"_s << open << u"^0Vex^0|gg"_s;
        QTest::newRow("byte 255: the rest of the name is the message")
            << u"AB\u00FFCD"_s << u"gg"_s << open << u"^0AB^0|CD"_s;
        QTest::newRow("% becomes . in both parts") << u"A%"_s << u"9%"_s << open << u"^0A.^0|9."_s;
        QTest::newRow("team chat") << u"Vex"_s << u"gg"_s << int(ChatWay::TeamStrogg)
                                   << u"^0Vex^0 (^c950Strogg^0)|^c950gg"_s;
        QTest::newRow("the server keeps 127 bytes of a message")
            << u"Vex"_s << QString(200, u'm') << open << u"^0Vex^0|"_s + QString(127, u'm');
        QTest::newRow("the server drops a line of 240 bytes")
            << QString(110, u'a') << QString(127, u'm') << open << QString();
        QTest::newRow("over 252 bytes end the sender's game")
            << QString(200, u'a') << QString(53, u'm') << open << QString();
    }

    void chatLineAsOthersSeeIt() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(int, way);
        QFETCH(QString, line);
        const std::optional<ChatLine> seen =
            chatLineOthersSee(EncodedName(name), toWindows1252(message), ChatWay(way));
        QCOMPARE(seen.has_value(), !line.isNull());
        if (seen)
            QCOMPARE(fromWindows1252(seen->namePart) + u'|' + fromWindows1252(seen->message), line);
    }

    void byte255IsSaidOnce() {
        // The name's own finding about byte 255 gives way to the places'.
        const EncodedName name(QString(123, u'a') + u"\u00FF"_s);
        std::vector<Finding> findings = nameFindings(name);
        appendPlaceFindings(name, findings);
        QStringList about255;
        for (const Finding& finding : findings) {
            if (finding.message.contains(u"\u00FF"_s))
                about255.append(finding.message);
        }
        QCOMPARE(about255.size(), 1);
        QVERIFY2(
            about255.front().contains(u"becomes \u201C"_s + QString(64, u'a') + u"\u2026\u201D"_s),
            qPrintable(about255.front()));
    }

    void caseOnlyChangeIgnored() {
        QVERIFY(find(placeFindings(EncodedName(u"VexTor"_s), u"vextor"_s),
                     PlaceFindingKind::CaseOnlyChange));
        QVERIFY(!find(placeFindings(EncodedName(u"VexTor"_s), u"VexTor"_s),
                      PlaceFindingKind::CaseOnlyChange));
        QVERIFY(!find(placeFindings(EncodedName(u"VexTor"_s), u"Vex"_s),
                      PlaceFindingKind::CaseOnlyChange));
    }

    void joinedToTheNameFindings() {
        // w10 is the game's own, so nothing is said of it; the places'
        // findings follow: the tab, and the team kill feed that drops the
        // icon.
        std::vector<Finding> findings = nameFindings(u"^iw10\tx"_s);
        appendPlaceFindings(EncodedName(u"^iw10\tx"_s), findings);
        QVERIFY(std::none_of(findings.begin(), findings.end(),
                             [](const Finding& f) { return f.kind == FindingKind::UnknownIcon; }));
        QCOMPARE(std::count_if(findings.begin(), findings.end(),
                               [](const Finding& f) { return f.kind == FindingKind::Place; }),
                 2);
        // An icon the game's files do not define draws nothing.
        std::vector<Finding> unknown = nameFindings(u"^iw16"_s);
        appendPlaceFindings(EncodedName(u"^iw16"_s), unknown);
        QVERIFY(std::any_of(unknown.begin(), unknown.end(),
                            [](const Finding& f) { return f.kind == FindingKind::UnknownIcon; }));
        // Where an installation is read, its definitions say which draw: a
        // mod's "w16" does, and a "w06" it lacks does not.
        const auto unknownIcons = [](const std::vector<Finding>& found) {
            QList<int> at;
            for (const Finding& f : found) {
                if (f.kind == FindingKind::UnknownIcon)
                    at.append(f.position);
            }
            return at;
        };
        QCOMPARE(unknownIcons(nameFindings(u"é^iw06^iw16"_s)), QList<int>{6});
        QCOMPARE(unknownIcons(nameFindings(u"é^iw06^iw16"_s,
                                           [](const QString& key) { return key == u"w16"_s; })),
                 QList<int>{1});
    }
};

QTEST_GUILESS_MAIN(TestPlaceFindings)
#include "tst_game_text_place_findings.moc"
