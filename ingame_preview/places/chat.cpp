// Chat: the line every other player sees. The server keeps 127 bytes of a
// remote client's name, builds "^0" + name + "^0", and drops a line of 240
// bytes or more; each player keeps 127 bytes of that and of the message and
// shows "<built name>^0: <message>", wrapped.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.25f;
constexpr int kKeptBytes = 127;
constexpr int kServerDropsLineOf = 240;
constexpr float kLeft = 10;
constexpr float kWrapWidth = 547;
constexpr float kTop = 4;
constexpr int kMaxLines = 8;
const QByteArray kMessage = "gg";

QByteArray chatLine(QByteArray name, QByteArray message) {
    // Byte 255 ends the name; the rest of it starts the message.
    if (const qsizetype end = name.indexOf('\xff'); end >= 0) {
        message = name.mid(end + 1) + message;
        name.truncate(end);
    }
    const QByteArray built = "^0" + name.left(kKeptBytes) + "^0";
    if (built.size() + message.size() >= kServerDropsLineOf)
        return {};
    return built.left(kKeptBytes) + "^0: " + message.left(kKeptBytes);
}

} // namespace

void drawChat(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    float top = kTop;
    for (const Line& line : writer.wrap(chatLine(name, kMessage), style, kWrapWidth, kMaxLines,
                                        Writer::Carry::LastCode)) {
        writer.draw(line, style, kLeft, writer.baselineBelow(top, style));
        top += writer.lineStep(style);
    }
}

} // namespace hueloom::ingame_preview::places
