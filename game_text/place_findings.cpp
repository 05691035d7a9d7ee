#include "place_findings.h"

#include "caret_codes_p.h"
#include "encoded_name.h"
#include "windows_1252.h"

#include <algorithm>

namespace hueloom::game_text {

namespace {

using namespace Qt::StringLiterals;

QString quoted(const QString& text) {
    return u"\u201C"_s + text + u"\u201D"_s;
}

// "^0" + name + "^0: " comes before the message.
constexpr int kChatAroundName = 6;
// What chat sends after the name: its code completes one the name cut short.
const QByteArray kAfterNameInChat = "^0: ";

int positionOf(const EncodedName& encoded, qsizetype byte) {
    return encoded.sourceStart(std::min<qsizetype>(byte, encoded.size()));
}

void addChatFindings(const QByteArray& bytes, const EncodedName& encoded,
                     std::vector<PlaceFinding>& findings) {
    const int length = int(bytes.size());
    if (length > kChatNameBytes) {
        findings.push_back(
            {PlaceFindingKind::ChatCut, GamePlace::Chat, positionOf(encoded, kChatNameBytes),
             u"Chat: chat shows at most %1 bytes of \u201C^0\u201D + name + \u201C^0\u201D, so "
             "only the first %2 of the name's %3 bytes show."_s.arg(kChatShownBytes)
                 .arg(kChatNameBytes)
                 .arg(length)});
    }
    const int room = std::max(0, std::min(kServerDropsChatLineOf - 1 - length - kChatAroundName,
                                          kRemoteClientChatLimit - length));
    // Worth saying once the name takes a good part of the line.
    if (room < 200) {
        findings.push_back(
            {PlaceFindingKind::ChatRoom, GamePlace::Chat, -1,
             (room > 0 ? u"Chat: room is left for a message of %1 bytes"_s.arg(room)
                       : u"Chat: no room is left for a message"_s) +
                 u": a server drops a chat line of %1 bytes or more (\u201C^0\u201D, the name, "
                 "\u201C^0: \u201D and the message), and a name and message over %2 bytes make "
                 "a client of a remote server quit with a fatal error."_s
                     .arg(kServerDropsChatLineOf)
                     .arg(kRemoteClientChatLimit)});
    }
}

void addCodeFindings(const QString& name, const EncodedName& encoded,
                     std::vector<PlaceFinding>& findings) {
    const qsizetype end = encoded.readLength();
    bool colours = false;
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
                // The bytes chat sends after the name complete the code.
                QByteArray completed = tail + kAfterNameInChat;
                const CodeShape made = codeAt(completed, 0);
                completed.truncate(made.length);
                if (made.length > 0)
                    findings.push_back(
                        {PlaceFindingKind::CodeCompleted, GamePlace::Chat, position,
                         u"Chat and kill feed: the code "_s + quoted(name.mid(position)) +
                             u" cut short at the end of the name is completed by the text that "
                             "follows it there: in chat it becomes "_s +
                             quoted(fromWindows1252(completed)) +
                             u", a code that is not drawn."_s});
            }
            ++i;
            continue;
        }
        if (escape.kind == CodeKind::ColourDigit || escape.kind == CodeKind::CustomColour)
            colours = true;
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
    if (colours) {
        findings.push_back({PlaceFindingKind::NoColours, GamePlace::TeamKillFeed, -1,
                            u"Team kill feed: team games remove the name's codes and show it in "
                            "the team's colour."_s});
    }
}

} // namespace

int chatMessageRoom(const QString& name) {
    const int length = int(toWindows1252(name).size());
    return std::max(0, std::min(kServerDropsChatLineOf - 1 - length - kChatAroundName,
                                kRemoteClientChatLimit - length));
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
                                u"Scoreboard: a tab starts the next column; what follows it is "
                                "drawn in the score's column."_s});
        } else if (static_cast<unsigned char>(bytes[i]) == 0xFF) {
            findings.push_back({PlaceFindingKind::ByteFFShiftsSettings, GamePlace::OtherPlayers,
                                positionOf(encoded, i),
                                u"Other players: byte 255 (\u201C\u00FF\u201D) ends the name and "
                                "shifts the player's later settings."_s});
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
                            u"Name box: the game's name box takes %1 characters; this name has "
                            "%2, so it cannot be typed or changed there."_s.arg(kNameBoxCharacters)
                                .arg(length)});
    }
    if (length > kTournamentHistoryBytes) {
        findings.push_back(
            {PlaceFindingKind::TournamentHistoryCut, GamePlace::TournamentHistory, -1,
             u"Tournament history: keeps only the first %1 bytes, "_s.arg(kTournamentHistoryBytes) +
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

} // namespace hueloom::game_text
