// Chat: the line every other player sees, "<name part>^0: <message>" as
// the server passes it on, split into parts that each take one of the four
// history lines, 15 px apart. A longer message shows its last four parts.
// Team chat's name part ends in the team's mark, and its message starts
// with the team's colour.

#include "places_p.h"

#include "game_text/encoded_name.h"
#include "game_text/other_players.h"

#include <array>
#include <cmath>
#include <limits>

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.25f;
constexpr float kBoxLeft = 8;
constexpr float kBoxWidth = 549;
constexpr float kBoxHeight = 18;
constexpr std::array<float, 4> kBoxTops{302, 317, 332, 347};
// The history line's text width, which a part is split to fit.
constexpr float kPartWidth = 547;
const QByteArray kMessage = "gg";

// The last whole code of the text, as read from its start; empty if none.
QByteArray lastCodeOf(const QByteArray& text) {
    const game_text::EncodedName read = game_text::EncodedName::fromBytes(text);
    if (read.codes().empty())
        return {};
    const game_text::CaretCode& code = read.codes().back();
    return text.mid(code.byte, code.length);
}

// The line split as the game splits it before display. Walking a part from
// its start, a glyph adds its advance rounded up, an icon its picture's
// width, other codes nothing; the byte that takes the sum (times the unit,
// rounded down) past the line's width overflows, the last byte of a code
// for an icon. The part ends one byte before it, or at the last space
// before it when that space lies past three quarters of those bytes; the
// next part starts with the last code of the part before.
std::vector<QByteArray> chatParts(const Writer& writer, const Style& style, QByteArray rest) {
    const float unit = style.face->unit(style.scale);
    std::vector<QByteArray> parts;
    while (true) {
        const Line items = writer.items(rest, style.colour);
        float units = 0;
        qsizetype overflow = -1;
        qsizetype space = -1;
        game_text::ByteSpan counted{-1, 0}; // an icon repeated by "^n" counts once
        for (const DrawnItem& item : items) {
            if (item.kind == DrawnItem::Kind::Icon) {
                if (item.source == counted)
                    continue;
                counted = item.source;
                units += float(writer.iconPictureWidth(item));
            } else {
                units += writer.measureUnits(item, style);
            }
            if (std::floor(units * unit + 1e-4f) > kPartWidth) {
                overflow = item.source.start + item.source.length - 1;
                break;
            }
            if (item.kind == DrawnItem::Kind::Glyph && item.byte == ' ')
                space = item.source.start;
        }
        if (overflow < 0) {
            parts.push_back(std::move(rest));
            return parts;
        }
        const qsizetype fit = overflow - 1;
        qsizetype cut = space > 0 && double(space) / double(fit) > 0.75 ? space : fit;
        // A glyph wider than the line on its own still moves the split on.
        cut = std::max<qsizetype>(cut, 1);
        const QByteArray part = rest.first(cut);
        QByteArray next = lastCodeOf(part) + rest.sliced(cut);
        if (next.size() >= rest.size())
            next = rest.sliced(cut);
        parts.push_back(part);
        rest = std::move(next);
    }
}

} // namespace

void drawChat(const Context& context, const game_text::EncodedName& name, game_text::ChatWay way) {
    const std::optional<game_text::ChatLine> line =
        game_text::chatLineOthersSee(name, kMessage, way);
    if (!line)
        return; // the server drops it, or the sender's game ends
    Writer& writer = context.writer;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kChatYellow, true};
    const std::vector<QByteArray> parts =
        chatParts(writer, style, line->namePart + "^0: " + line->message);
    // The history fills from the top; the fifth part on pushes the first out.
    const std::size_t first = parts.size() > kBoxTops.size() ? parts.size() - kBoxTops.size() : 0;
    for (std::size_t i = first; i < parts.size(); ++i) {
        const Box box{kBoxLeft, kBoxTops[i - first], kBoxWidth, kBoxHeight};
        box.clip(context.canvas);
        writer.draw(writer.oneLine(writer.items(parts[i], style.colour), style,
                                   std::numeric_limits<float>::infinity()),
                    style, box.textLeft(), writer.baselineBelow(box.textTop(), style));
        context.canvas.clearClip();
    }
}

} // namespace hueloom::ingame_preview::places
