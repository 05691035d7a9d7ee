// The scoreboard: the name in its row's name column, then the row's other
// columns.

#include "places_p.h"

#include <array>
#include <vector>

namespace hueloom::ingame_preview::places {

namespace {
constexpr float kScale = 0.22f;
} // namespace

void drawScoreboard(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kWhite, true};
    // The columns: name, score, ping, time; a tab in the name moves what
    // follows it to the next column.
    constexpr std::array<float, 5> kColumns{16, 320, 400, 480, 624};
    canvas.fill(8, 4, 624, 15, kRowColour);
    const float baseline = writer.baselineBelow(4, style);
    const std::vector<TextItem> items = writer.items(name, style.colour);
    std::size_t column = 0;
    std::vector<TextItem> piece;
    const auto flush = [&] {
        const float left = kColumns[column];
        canvas.setClip(left, 0, kColumns[column + 1] - left, float(context.height));
        writer.draw(piece, style, left, baseline);
        canvas.clearClip();
        piece.clear();
    };
    for (const TextItem& item : items) {
        if (item.kind == TextItem::Kind::Glyph && item.byte == '\t' &&
            column + 2 < kColumns.size()) {
            flush();
            ++column;
            continue;
        }
        piece.push_back(item);
    }
    flush();
    const auto plain = [&](const char* text, float left) {
        canvas.setClip(left, 0, 80, float(context.height));
        writer.draw(writer.items(text, style.colour), style, left, baseline);
        canvas.clearClip();
    };
    if (column < 1)
        plain("12", kColumns[1]);
    if (column < 2)
        plain("48", kColumns[2]);
}

} // namespace hueloom::ingame_preview::places
