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

// What chat and the kill feed put after the name: their codes complete one
// the name cut short.
const QByteArray kAfterNameInChat = "^0^0: ";
const QByteArray kAfterNameInKillFeed = " ^r";

int positionOf(const EncodedName& encoded, qsizetype byte) {
    return encoded.sourceStart(std::min<qsizetype>(byte, encoded.size()));
}

int roomFor(int length) {
    // The server keeps 127 bytes of the name and drops "^0" + name + "^0"
    // and the message at 240 bytes; a remote client quits past 252.
    const int kept = std::min(length, kChatShownBytes);
    return std::max(
        0, std::min(kServerDropsChatLineOf - 1 - kept - 4, kRemoteClientChatLimit - length));
}

void addChatFindings(const QByteArray& bytes, const EncodedName& encoded,
                     std::vector<PlaceFinding>& findings) {
    const int length = int(bytes.size());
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
                                    .arg(length) +
                                why});
    }
    const int room = roomFor(length);
    // Worth saying once the name takes a good part of the line.
    if (room < 200) {
        findings.push_back(
            {PlaceFindingKind::ChatRoom, GamePlace::Chat, -1,
             (room > 0 ? u"Chat: room is left for a message of %1 bytes"_s.arg(room)
                       : u"Chat: no room is left for a message"_s) +
                 u": a server drops a chat line when \u201C^0\u201D, the name, \u201C^0\u201D "
                 "and the message make %1 bytes or more, and a name and message over %2 bytes "
                 "make a client of a remote server quit with a fatal error."_s
                     .arg(kServerDropsChatLineOf)
                     .arg(kRemoteClientChatLimit)});
    }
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
    findings.push_back({PlaceFindingKind::NoColours, GamePlace::TeamKillFeed, -1,
                        u"Team kill feed: team games remove the name's codes and show it in the "
                        "team's colour"_s +
                            (shown.isEmpty() ? u", so it shows no name."_s
                                             : u", as "_s + quoted(fromWindows1252(shown)) +
                                                   (strayCaret ? u" (a caret that starts no code "
                                                                 "stays, and the byte after it "
                                                                 "goes)."_s
                                                               : u"."_s))});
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
            if (code == "w10" || code == "qad") {
                findings.push_back(
                    {PlaceFindingKind::RealIcon, GamePlace::EveryPlace, position,
                     u"Icons: "_s + text + u" is a real icon: the game ships its picture."_s});
            } else if (code.size() == 3 && code.startsWith("w1") && code[2] >= '1' &&
                       code[2] <= '5') {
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
    return roomFor(int(toWindows1252(name).size()));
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
        } else if (static_cast<unsigned char>(bytes[i]) == 0xFF) {
            findings.push_back({PlaceFindingKind::ByteFFShiftsSettings, GamePlace::OtherPlayers,
                                positionOf(encoded, i),
                                u"Other players: byte 255 (\u201C\u00FF\u201D) ends the name and "
                                "shifts the player's later settings; in chat the rest of the "
                                "name starts the message."_s});
        }
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const PlaceFinding& a, const PlaceFinding& b) {
                         return unsigned(a.position) < unsigned(b.position);
                     });
    addChatFindings(bytes, encoded, findings);
    const int length = int(bytes.size());
    if (length > kNameBoxCharacters) {
        findings.push_back({PlaceFindingKind::NameBoxTooLong, GamePlace::NameBox, -1,
                            u"Name box: the game's name box takes %1 bytes; this name has %2, "
                            "so it cannot be typed there. The box shows the name's end, "
                            "Backspace there cuts the name to %3 bytes, and leaving the menu "
                            "writes the box back as the name."_s.arg(kNameBoxCharacters)
                                .arg(length)
                                .arg(kNameBoxCharacters - 1)});
    }
    if (length > kTournamentHistoryBytes) {
        findings.push_back(
            {PlaceFindingKind::TournamentHistoryCut, GamePlace::TournamentHistory, -1,
             u"Tournament history and the server browser's player list: keep only the first %1 "
             "bytes, "_s.arg(kTournamentHistoryBytes) +
                 quoted(fromWindows1252(bytes.left(kTournamentHistoryBytes))) + u'.'});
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
    // The game has these icons, so they are not unknown.
    std::erase_if(findings, [&](const Finding& finding) {
        return finding.kind == FindingKind::UnknownIcon &&
               std::any_of(places.begin(), places.end(), [&](const PlaceFinding& place) {
                   return place.kind == PlaceFindingKind::RealIcon &&
                          place.position == finding.position;
               });
    });
    for (const PlaceFinding& place : places)
        findings.push_back({FindingKind::Place, place.position, place.message});
}

void dropIconsTheGameDraws(const QString& name, std::vector<Finding>& findings,
                           const std::function<bool(const QString& key)>& draws) {
    std::erase_if(findings, [&](const Finding& finding) {
        return finding.kind == FindingKind::UnknownIcon && finding.position >= 0 &&
               draws(name.mid(finding.position + 2, 3));
    });
}

} // namespace hueloom::game_text
