#pragma once

// What the game's places do with a long or unusual name: chat's and team
// chat's limits, a code that the text after the name completes, the team
// kill feed, the scoreboard's columns, the name boxes of the main and the
// in-game menu, tournament history, byte 255, the icon codes. Each finding
// names the place it affects.

#include "encoded_name.h"
#include "findings.h"
#include "other_players.h"

#include <QString>

#include <optional>
#include <vector>

namespace hueloom::game_text {

enum class GamePlace {
    Chat,
    TeamChat,
    KillFeed,
    TeamKillFeed,
    Scoreboard,
    NameBox,
    InGameNameBox,
    TournamentHistory,
    OtherPlayers, // what servers pass on to everyone
    EveryPlace,
};

enum class PlaceFindingKind {
    ChatCut,               // more than chat shows of the name
    ChatRoom,              // the room left for a message
    TeamChatRoom,          // the same in team chat, the team's mark counted
    CodeCompleted,         // a code cut short at the end, completed by what follows
    NoColours,             // the team kill feed removes the codes
    TabSplitsColumns,      // a tab starts the scoreboard's next column
    CaseOnlyChange,        // a change of letter case only is ignored
    NameBoxTooLong,        // more than the name box takes
    ServerCopyWrittenBack, // the in-game menu writes the server's copy back as the name
    TournamentHistoryCut,  // more than tournament history keeps
    ByteFFShiftsSettings,  // byte 255 ends the name and shifts later settings
    IconNeedsDefinition,   // ^iw11-^iw15 draw nothing unless defined
};

struct PlaceFinding {
    PlaceFindingKind kind;
    GamePlace place;
    int position = -1; // index in the name of the character concerned; -1 for the whole name
    QString message;   // starts with the place: "Chat: ..."

    friend bool operator==(const PlaceFinding&, const PlaceFinding&) = default;
};

// The places' findings for the name, as encoded once for every rule, by
// position, the whole name's last. With the name the game has now, a change
// of letter case only is found too.
std::vector<PlaceFinding> placeFindings(const EncodedName& name,
                                        const std::optional<QString>& current = std::nullopt);

// Adds the places' findings to a name's findings from nameFindings (as
// FindingKind::Place), and drops one they correct (byte 255, said by the
// places' finding).
void appendPlaceFindings(const EncodedName& name, std::vector<Finding>& findings);

// Chat shows at most this many bytes of "^0" + name + "^0": a name of 123
// bytes whole, of 124 with a stray caret, else 125 bytes of it.
inline constexpr int kChatShownBytes = kChatKeptBytes;
inline constexpr int kChatNameBytes = kChatShownBytes - 4;
inline constexpr int kNameBoxCharacters = 23;
inline constexpr int kTournamentHistoryBytes = 31;

// The room left for a chat message after the name in open chat, in bytes
// (0 when none), from a client of a remote server (other_players.h).
int chatMessageRoom(const QString& name);

} // namespace hueloom::game_text
