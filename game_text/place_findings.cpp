#include "place_findings.h"

#include "caret_codes_p.h"
#include "drawn_items.h"
#include "encoded_name.h"
#include "windows_1252.h"

#include <algorithm>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

QString quoted(const QString& text) {
    return u"\u201C"_s + text + u"\u201D"_s;
}

// At most `most` characters of the text, quoted, and "…" when there is more.
QString quotedStart(const QString& text, qsizetype most) {
    return text.size() <= most ? quoted(text) : quoted(text.first(most) + u'\u2026');
}

// The kill feed's 280 pixels show about 35 characters (35 at an advance of
// 8 pixels); no more is quoted of what it shows.
constexpr qsizetype kKillFeedQuoted = 35;
// Nor more than this of a name in a sentence.
constexpr qsizetype kNameQuoted = 64;

// What chat and the kill feed put after the name: their codes complete one
// the name cut short.
const QByteArray kAfterNameInChat = "^0^0: ";
const QByteArray kAfterNameInKillFeed = " ^r";

int positionOf(const EncodedName& encoded, qsizetype byte) {
    return encoded.sourceStart(std::min<qsizetype>(byte, encoded.size()));
}

// The ways of chatting besides team chat, which has a finding of its own.
constexpr ChatWay kChatWays[] = {ChatWay::Open, ChatWay::Spectating, ChatWay::Tournament};

bool shortensMessage(const EncodedName& encoded, ChatWay way) {
    return chatMessageRoom(encoded, way) < chatMessageMost(way);
}

// What the limits of chat lines come from, said after the room left.
QString chatLimits(const QString& marks) {
    return u"a server keeps %1 bytes of a message, drops a chat line when \u201C^0\u201D, "
           "the name, \u201C^0\u201D, %2 and the message make %3 bytes or more, and a name "
           "and message over %4 bytes make a client of a remote server quit with a fatal "
           "error."_s.arg(kChatKeptBytes)
               .arg(marks)
               .arg(kServerDropsChatLineOf)
               .arg(kRemoteClientChatLimit);
}

// Team chat: the server puts the team's mark after the name's "^0" and the
// team's colour before the message, which both take room from the message;
// other players keep 127 bytes of the name part, the mark cut first.
void addTeamChatFinding(const EncodedName& encoded, std::vector<PlaceFinding>& findings) {
    const ChatWay way = ChatWay::TeamMarine;
    if (!shortensMessage(encoded, way))
        return;
    const int room = chatMessageRoom(encoded, way);
    const QByteArray mark = chatSuffix(way);
    QString message = room == 0 ? u"Team chat: no room is left for a message"_s
                                : u"Team chat: room is left for a message of %1 bytes"_s.arg(room);
    message += u": the server puts the team's mark, \u201C"_s + fromWindows1252(mark) +
               u"\u201D or \u201C"_s + fromWindows1252(chatSuffix(ChatWay::TeamStrogg)) +
               u"\u201D (%1 bytes), after the name's \u201C^0\u201D and the team's colour (%2 "
               "bytes) before the message; "_s.arg(mark.size())
                   .arg(chatBeforeMessage(way).size()) +
               chatLimits(u"the mark"_s);
    // What other players keep of the mark: the name part is cut to 127
    // bytes, the mark first.
    const QByteArrayView sent = QByteArrayView(encoded.bytes()).first(encoded.readLength());
    const qsizetype name = std::min<qsizetype>(sent.size(), kChatKeptBytes);
    const qsizetype markKept = std::clamp<qsizetype>(kChatKeptBytes - (name + 4), 0, mark.size());
    if (markKept == 0)
        message += u" Other players see none of the mark."_s;
    else if (markKept < mark.size())
        message += u" Other players see only \u201C"_s + fromWindows1252(mark.first(markKept)) +
                   u"\u201D of the mark."_s;
    findings.push_back({PlaceFindingKind::TeamChatRoom, GamePlace::TeamChat, -1, message});
}

// The chat line as others see it: the name as the server reads it for
// chat (up to its first byte 255, at most 127 bytes), the room left for a
// message in each way of chatting.
void addChatFindings(const EncodedName& encoded, std::vector<PlaceFinding>& findings) {
    const QByteArrayView sent = QByteArrayView(encoded.bytes()).first(encoded.readLength());
    const qsizetype beforeFF = sent.indexOf('\xFF');
    const int length =
        int(std::min<qsizetype>(beforeFF < 0 ? sent.size() : beforeFF, kChatKeptBytes));
    const QString why = u"chat keeps %1 bytes of \u201C^0\u201D + name + \u201C^0\u201D (the "
                        "server's own player sees it whole)."_s.arg(kChatShownBytes);
    if (length == kChatNameBytes + 1) {
        findings.push_back(
            {PlaceFindingKind::ChatCut, GamePlace::Chat, -1,
             u"Chat: other players see a stray \u201C^\u201D after the name: "_s + why});
    } else if (length > kChatNameBytes + 1) {
        findings.push_back({PlaceFindingKind::ChatCut, GamePlace::Chat,
                            positionOf(encoded, kChatNameBytes + 2),
                            u"Chat: other players see only the first %1 of the name's %2 bytes: "_s
                                    .arg(kChatNameBytes + 2)
                                    .arg(sent.size()) +
                                why});
    }
    // With a byte 255 no message is seen at all: its own finding says so.
    if (beforeFF >= 0)
        return;
    // Worth saying once the name shortens a message in some way of chatting.
    if (std::any_of(std::begin(kChatWays), std::end(kChatWays),
                    [&](ChatWay way) { return shortensMessage(encoded, way); })) {
        const int open = chatMessageRoom(encoded, ChatWay::Open);
        const int spectating = chatMessageRoom(encoded, ChatWay::Spectating);
        const int tournament = chatMessageRoom(encoded, ChatWay::Tournament);
        QString room;
        if (std::max({open, spectating, tournament}) == 0)
            room = u"Chat: no room is left for a message"_s;
        else if (open == spectating && open == tournament)
            room = u"Chat: room is left for a message of %1 bytes"_s.arg(open);
        else
            room = u"Chat: room is left for a message of %1 bytes in open chat, %2 while "
                   "spectating and %3 in a tournament"_s.arg(open)
                       .arg(spectating)
                       .arg(tournament);
        findings.push_back({PlaceFindingKind::ChatRoom, GamePlace::Chat, -1,
                            room + u": "_s + chatLimits(u"the spectator or arena mark"_s)});
    }
    addTeamChatFinding(encoded, findings);
}

// The code at the end of the name completed by the bytes after it.
QByteArray completedBy(const QByteArray& tail, const QByteArray& after) {
    QByteArray completed = tail + after;
    completed.truncate(codeAt(completed, 0).length);
    return completed;
}

void addTeamKillFeedFinding(const EncodedName& encoded, std::vector<PlaceFinding>& findings) {
    const qsizetype end = encoded.readLength();
    bool strayCaret = false;
    const QByteArray shown = withoutCodes(encoded.bytes(), &strayCaret);
    if (shown == encoded.bytes().left(end))
        return;
    findings.push_back(
        {PlaceFindingKind::NoColours, GamePlace::TeamKillFeed, -1,
         u"Team kill feed: team games remove the name's codes and show it in the "
         "team's colour"_s +
             (shown.isEmpty() ? u", so it shows no name."_s
                              : u", as "_s + quotedStart(fromWindows1252(shown), kKillFeedQuoted) +
                                    (strayCaret ? u" (a caret that starts no code "
                                                  "stays, and the byte after it "
                                                  "goes)."_s
                                                : u"."_s))});
}

// The first byte 255 ends the name for everyone else; in chat the rest of
// the name takes the message's place. One finding, as the places show it.
void addByteFFFinding(const EncodedName& encoded, std::vector<PlaceFinding>& findings) {
    const QByteArrayView read = QByteArrayView(encoded.bytes()).first(encoded.readLength());
    const qsizetype at = read.indexOf('\xFF');
    if (at < 0)
        return;
    QString chat = u"in chat the rest of the name takes the message's place and the message "
                   "typed is lost"_s;
    if (const std::optional<ChatLine> line = chatLineOthersSee(encoded, "gg")) {
        // "^0" + name + "^0", then ": " and the message.
        const QByteArray seen = line->namePart.sliced(2).chopped(2) + ": " + line->message;
        chat +=
            u" (\u201Cgg\u201D becomes "_s + quotedStart(fromWindows1252(seen), kNameQuoted) + u')';
    }
    findings.push_back(
        {PlaceFindingKind::ByteFFShiftsSettings, GamePlace::OtherPlayers, positionOf(encoded, at),
         u"Other players: byte 255 (\u201C\u00FF\u201D) ends the name, so they see "_s +
             quotedStart(fromWindows1252(nameOthersReceive(encoded)), kNameQuoted) +
             u", and it shifts the player's later settings; "_s + chat + u'.'});
}

void addCodeFindings(const QString& name, const EncodedName& encoded,
                     std::vector<PlaceFinding>& findings) {
    const qsizetype end = encoded.readLength();
    for (qsizetype i = 0; i < end;) {
        const CodeShape escape = codeAt(encoded.bytes(), i);
        const int position = positionOf(encoded, i);
        if (escape.length == 0) {
            const char next = encoded.at(i + 1);
            const bool cutShort =
                encoded.at(i) == '^' &&
                (next == '\0' || (codeShapeAfterCaret(next).kind != CodeKind::None &&
                                  i + codeShapeAfterCaret(next).length > end));
            if (cutShort) {
                const QByteArray tail = encoded.bytes().mid(i, end - i);
                const QByteArray chat = completedBy(tail, kAfterNameInChat);
                const QByteArray feed = completedBy(tail, kAfterNameInKillFeed);
                const auto shown = [](const QByteArray& code, const QByteArray& after,
                                      qsizetype tailLength) {
                    const QByteArray rest = after.mid(code.size() - tailLength);
                    return rest.isEmpty() || rest.startsWith('^')
                               ? QString()
                               : u", and \u201C"_s + fromWindows1252(rest) +
                                     u"\u201D after it shows"_s;
                };
                if (!chat.isEmpty())
                    findings.push_back(
                        {PlaceFindingKind::CodeCompleted, GamePlace::Chat, position,
                         u"Chat and kill feed: the code "_s + quoted(name.mid(position)) +
                             u" cut short at the end of the name is completed by the text that "
                             "follows it there, a code that is not drawn: in chat it becomes "_s +
                             quoted(fromWindows1252(chat)) +
                             shown(chat, kAfterNameInChat, end - i) +
                             (feed.isEmpty()
                                  ? QString()
                                  : u"; in the kill feed "_s + quoted(fromWindows1252(feed)) +
                                        shown(feed, kAfterNameInKillFeed, end - i)) +
                             u"."_s});
            }
            ++i;
            continue;
        }
        if (escape.kind == CodeKind::Icon) {
            const QByteArray code = encoded.bytes().mid(i + 2, 3);
            const QString text = quoted(name.mid(position, encoded.sourceLength(i, i + 5)));
            if (code.size() == 3 && code.startsWith("w1") && code[2] >= '1' && code[2] <= '5') {
                findings.push_back(
                    {PlaceFindingKind::IconNeedsDefinition, GamePlace::EveryPlace, position,
                     u"Icons: the game writes "_s + text +
                         u" itself, but it draws nothing unless the installation defines that "
                         "icon."_s});
            }
        }
        i += escape.length;
    }
    addTeamKillFeedFinding(encoded, findings);
}

} // namespace

int chatMessageRoom(const QString& name) {
    return chatMessageRoom(EncodedName(name), ChatWay::Open);
}

std::vector<PlaceFinding> placeFindings(const EncodedName& encoded,
                                        const std::optional<QString>& current) {
    const QString& name = encoded.text();
    const QByteArray& bytes = encoded.bytes();
    std::vector<PlaceFinding> findings;
    addCodeFindings(name, encoded, findings);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\t') {
            findings.push_back({PlaceFindingKind::TabSplitsColumns, GamePlace::Scoreboard,
                                positionOf(encoded, i),
                                u"Scoreboard: a tab starts the next column of the row, the "
                                "clan's; the rest of the row moves along, and a field past the "
                                "last column is dropped."_s});
        }
    }
    addByteFFFinding(encoded, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const PlaceFinding& a, const PlaceFinding& b) {
                         return unsigned(a.position) < unsigned(b.position);
                     });
    addChatFindings(encoded, findings);
    const int length = int(bytes.size());
    if (length > kNameBoxCharacters) {
        findings.push_back(
            {PlaceFindingKind::NameBoxTooLong, GamePlace::NameBox, -1,
             u"Name box: the game's name boxes (the player settings' and the in-game menu's) "
             "take %1 bytes; this name has %2, so it cannot be typed there. When the menu "
             "opens, a box scrolls a name wider than itself by as much as the name's width, "
             "as the box measures it, passes it, and one character more; the box measures "
             "characters no wider, and often narrower, than it draws them, so it shows a part "
             "of the name, and the last characters of a long name can stay out of view. "
             "Backspace there cuts the name to %3 bytes, and leaving the menu writes the box "
             "back as the name."_s.arg(kNameBoxCharacters)
                 .arg(length)
                 .arg(kNameBoxCharacters - 1)});
    }
    // The in-game menu's box holds what the server keeps of the name, and
    // closing the menu makes that the player's name.
    if (const QByteArray copy = nameOthersReceive(encoded);
        copy != QByteArrayView(bytes).first(encoded.readLength())) {
        findings.push_back(
            {PlaceFindingKind::ServerCopyWrittenBack, GamePlace::InGameNameBox, -1,
             u"In-game menu: its name box is filled from the server's copy of the name, "_s +
                 quotedStart(fromWindows1252(copy), kNameQuoted) +
                 u", and closing the menu writes that copy back as the player's name."_s});
    }
    // Both show the name others receive.
    if (const QByteArray received = nameOthersReceive(encoded);
        received.size() > kTournamentHistoryBytes) {
        findings.push_back(
            {PlaceFindingKind::TournamentHistoryCut, GamePlace::TournamentHistory, -1,
             u"Tournament history and the server browser's player list: keep only the first %1 "
             "bytes, "_s.arg(kTournamentHistoryBytes) +
                 quoted(fromWindows1252(received.left(kTournamentHistoryBytes))) + u'.'});
    }
    if (current && *current != name && toWindows1252(*current).toLower() == bytes.toLower()) {
        findings.push_back({PlaceFindingKind::CaseOnlyChange, GamePlace::EveryPlace, -1,
                            u"The name differs from the game's "_s + quoted(*current) +
                                u" only in letter case, and the game ignores such a change."_s});
    }
    return findings;
}

void appendPlaceFindings(const EncodedName& name, std::vector<Finding>& findings) {
    const std::vector<PlaceFinding> places = placeFindings(name);
    // What byte 255 does is said once, by the places' finding, which shows
    // it.
    const auto correctedBy = [&](const Finding& finding, FindingKind kind,
                                 PlaceFindingKind correction) {
        return finding.kind == kind &&
               std::any_of(places.begin(), places.end(), [&](const PlaceFinding& place) {
                   return place.kind == correction && place.position == finding.position;
               });
    };
    std::erase_if(findings, [&](const Finding& finding) {
        return correctedBy(finding, FindingKind::ByteFFEndsName,
                           PlaceFindingKind::ByteFFShiftsSettings);
    });
    for (const PlaceFinding& place : places)
        findings.push_back({FindingKind::Place, place.position, place.message});
}

} // namespace hueloom::game_text
