#include "other_players.h"

#include "encoded_name.h"

#include <algorithm>

namespace hueloom::game_text {

namespace {

// Text sent between machines ends at byte 255.
QByteArrayView upToByte255(QByteArrayView text) {
    const qsizetype end = text.indexOf('\xFF');
    return end < 0 ? text : text.first(end);
}

QByteArray percentAsDot(QByteArrayView text) {
    QByteArray result = text.toByteArray();
    result.replace('%', '.');
    return result;
}

QByteArrayView kept(QByteArrayView text, qsizetype most) {
    return text.first(std::min(text.size(), most));
}

// The name as the chat's sender has it: what the game reads of it.
QByteArrayView sentName(const EncodedName& name) {
    return QByteArrayView(name.bytes()).first(name.readLength());
}

} // namespace

QByteArrayView nameServerReads(const EncodedName& name) {
    return kept(upToByte255(sentName(name)), kMaxServerNameBytes);
}

bool readsAsNumber(QByteArrayView text) {
    if (text.startsWith('-'))
        text = text.sliced(1);
    bool dot = false;
    for (const char byte : text) {
        if (byte == '.' && !dot)
            dot = true;
        else if (byte < '0' || byte > '9')
            return false;
    }
    return true;
}

bool serverAddsUnderscore(const EncodedName& name) {
    // "%" becomes ".", which a number may hold.
    return readsAsNumber(percentAsDot(nameServerReads(name)));
}

QByteArray nameOthersReceive(const EncodedName& name) {
    QByteArray received = percentAsDot(nameServerReads(name));
    if (readsAsNumber(received))
        received.append('_');
    return received;
}

QByteArray chatSuffix(ChatWay way) {
    switch (way) {
    case ChatWay::Open:
        return {};
    case ChatWay::TeamMarine:
        return " (^c683Marine^0)";
    case ChatWay::TeamStrogg:
        return " (^c950Strogg^0)";
    case ChatWay::Spectating:
        return " (spectating)";
    case ChatWay::Tournament:
        return " (Arena 1)";
    }
    return {};
}

QByteArray chatBeforeMessage(ChatWay way) {
    switch (way) {
    case ChatWay::TeamMarine:
        return "^c683";
    case ChatWay::TeamStrogg:
        return "^c950";
    default:
        return {};
    }
}

std::optional<ChatLine> chatLineOthersSee(const EncodedName& name, QByteArrayView message,
                                          ChatWay way) {
    const QByteArrayView sent = sentName(name);
    if (sent.size() + message.size() > kRemoteClientChatLimit)
        return std::nullopt;
    // The server reads the name up to a byte 255 and the message from
    // there on: the rest of the name, up to its end or the next 255.
    QByteArrayView ownName = upToByte255(sent);
    QByteArrayView ownMessage = upToByte255(message);
    if (ownName.size() < sent.size())
        ownMessage = upToByte255(sent.sliced(ownName.size() + 1));
    ownName = kept(ownName, kChatKeptBytes);
    ownMessage = kept(ownMessage, kChatKeptBytes);
    const QByteArray namePart = "^0" + percentAsDot(ownName) + "^0" + chatSuffix(way);
    const QByteArray fullMessage = chatBeforeMessage(way) + percentAsDot(ownMessage);
    if (namePart.size() + fullMessage.size() >= kServerDropsChatLineOf)
        return std::nullopt;
    return ChatLine{namePart.first(std::min<qsizetype>(namePart.size(), kChatKeptBytes)),
                    fullMessage.first(std::min<qsizetype>(fullMessage.size(), kChatKeptBytes))};
}

int chatMessageMost(ChatWay way) {
    // Players keep 127 bytes of the message, the team's colour code in front
    // included.
    return kChatKeptBytes - int(chatBeforeMessage(way).size());
}

int chatMessageRoom(const EncodedName& name, ChatWay way) {
    const qsizetype sent = name.readLength();
    const qsizetype onServer =
        std::min<qsizetype>(upToByte255(sentName(name)).size(), kChatKeptBytes);
    const qsizetype before = chatBeforeMessage(way).size();
    const qsizetype namePart = onServer + 4 + chatSuffix(way).size();
    const qsizetype room =
        std::min({qsizetype(chatMessageMost(way)), kServerDropsChatLineOf - 1 - namePart - before,
                  kRemoteClientChatLimit - sent});
    return int(std::max<qsizetype>(room, 0));
}

} // namespace hueloom::game_text
