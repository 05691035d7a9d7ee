// The scoreboard: the name in its row's name column. The row is its fields
// joined by tabs, so a tab in the name starts the next field and moves the
// rest along; a field past the last column is dropped.

#include "places_p.h"

#include <array>

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.22f;
constexpr float kRowTop = 4;
constexpr float kRowHeight = 15;

struct Column {
    float left;
    float width;
};

// Name, clan, score, time, ping; the name column is the game's, the others
// follow it.
constexpr std::array<Column, 5> kColumns{{
    {16, 185},
    {205, 90},
    {300, 50},
    {355, 50},
    {410, 50},
}};

// What follows the name in a row: its clan, score, time and ping.
const QByteArray kRestOfRow = "\tVx\t12\t3:05\t48";

} // namespace

void drawScoreboard(const Context& context, const QByteArray& name) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kWhite, true};
    canvas.fill(8, kRowTop, 624, kRowHeight, kRowColour);
    const float baseline = writer.baselineBelow(kRowTop, style);
    const QByteArray row = name + kRestOfRow;
    qsizetype start = 0;
    for (const Column& column : kColumns) {
        if (start > row.size())
            break;
        qsizetype end = row.indexOf('\t', start);
        if (end < 0)
            end = row.size();
        canvas.setClip(column.left, 0, column.width, float(context.height));
        writer.draw(writer.items(QByteArrayView(row).sliced(start, end - start), style.colour),
                    style, column.left, baseline);
        canvas.clearClip();
        start = end + 1;
    }
}

} // namespace hueloom::ingame_preview::places
