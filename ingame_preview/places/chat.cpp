// Chat: the name as the server passes it on, then the message.

#include "places_p.h"

namespace hueloom::ingame_preview::places {

namespace {
constexpr float kScale = 0.25f;
constexpr int kChatNameBytes = 127; // of "^0" + name + "^0"
} // namespace

void drawChat(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    // The name goes as "^0" + name + "^0", cut to what chat shows, and the
    // text after it completes a code the name cut short.
    const QByteArray line = (QByteArray("^0") + name + "^0").left(kChatNameBytes) + ": gg";
    writer.draw(writer.items(line, style.colour), style, 8, writer.baselineBelow(4, style));
}

} // namespace hueloom::ingame_preview::places
