#pragma once

// What the other players receive of the name: the server's copy of it,
// which every place that shows the name to others draws (scoreboard, kill
// feed, frag notice, crosshair name, server browser), and a chat line as
// the server passes it on. The rules are the servers' as the behaviour
// notes describe them.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace hueloom::game_text {

class EncodedName;

// Servers keep this many bytes of a name, counted up to its first byte 255.
inline constexpr int kMaxServerNameBytes = 1023;

// The bytes of the name a server reads: up to a NUL or the first byte 255,
// whichever comes first, at most kMaxServerNameBytes.
QByteArrayView nameServerReads(const EncodedName& name);

// Whether a server takes the text for a number: an optional "-", digits
// and at most one "."; nothing at all counts too.
bool readsAsNumber(QByteArrayView text);

// Whether the server adds "_" to the name: it reads as a number once each
// "%" is "." (or is empty).
bool serverAddsUnderscore(const EncodedName& name);

// The name every other player receives: what the server reads, each "%"
// turned into ".", and "_" added to a name that reads as a number or is
// empty. (A name equal to another player's, ignoring case, gets "_" too;
// the other players are not known here.)
QByteArray nameOthersReceive(const EncodedName& name);

// The ways a chat line is sent, each with what the server puts after the
// name and before the message.
enum class ChatWay { Open, TeamMarine, TeamStrogg, Spectating, Tournament };
QByteArray chatSuffix(ChatWay way); // a tournament's arena 1
QByteArray chatBeforeMessage(ChatWay way);

// A remote player's chat line as every other player receives it: the name
// part ("^0" + name + "^0" + suffix) and the message, each cut to what the
// players keep. A byte 255 in the name ends the name, and the rest of the
// name takes the message's place. Nothing when the server drops the line
// (240 bytes or more), or when the sender's game ends with an error (name
// and message over 252 bytes).
struct ChatLine {
    QByteArray namePart;
    QByteArray message;
};
std::optional<ChatLine> chatLineOthersSee(const EncodedName& name, QByteArrayView message,
                                          ChatWay way = ChatWay::Open);

// The longest message any name leaves room for.
int chatMessageMost(ChatWay way);

// The longest message from a remote player that other players see whole,
// in bytes (0 when none can be sent), the name as it is.
int chatMessageRoom(const EncodedName& name, ChatWay way = ChatWay::Open);

// Bytes of each piece of the chat rules.
inline constexpr int kChatKeptBytes = 127;         // of the name, the name part, the message
inline constexpr int kServerDropsChatLineOf = 240; // name part + message
inline constexpr int kRemoteClientChatLimit = 252; // name + message a client can send

} // namespace hueloom::game_text
