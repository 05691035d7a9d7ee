// The scoreboard: the name in its row's name column, in the layout of each
// kind of game. The row is its fields joined by tabs, so a tab in the name
// starts the next field and moves the rest along; a field past the last
// column is dropped. Each field is one line, clipped to its column, never
// wrapped.

#include "places_p.h"

#include <array>

namespace hueloom::ingame_preview::places {

namespace {

constexpr float kScale = 0.22f;
constexpr float kRowTop = 4;
constexpr float kRowHeight = 15;
// A column is the gap to the next column's start less this.
constexpr float kColumnGap = 4;

struct Column {
    float left;
    float width;
};

// The name column (text x and width) and the clan column's width each
// layout has in the game's menu. Score, time and ping follow the clan
// column, each as wide as kOtherField.
struct Layout {
    Column name;
    float clanWidth;
};
constexpr float kOtherField = 40;
constexpr float kUsualClan = 95;

constexpr Layout layoutOf(ScoreboardLayout layout) {
    switch (layout) {
    case ScoreboardLayout::Deathmatch:
        return {{149, 185}, 95};
    case ScoreboardLayout::CaptureTheFlag: // after the flag's column
        return {{159, 175}, 58};
    case ScoreboardLayout::Spectators:
        return {{133, 185}, kUsualClan};
    case ScoreboardLayout::Tourney:
        return {{58, 201}, kUsualClan};
    case ScoreboardLayout::TourneySpectators:
        return {{42, 217}, kUsualClan};
    }
    return {{149, 185}, kUsualClan};
}

// Name, clan, score, time, ping.
std::array<Column, 5> columnsOf(ScoreboardLayout kind) {
    const Layout layout = layoutOf(kind);
    std::array<Column, 5> columns{};
    columns[0] = layout.name;
    float left = layout.name.left + layout.name.width + kColumnGap;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const float width = i == 1 ? layout.clanWidth : kOtherField;
        columns[i] = {left, width};
        left += width + kColumnGap;
    }
    return columns;
}

// What follows the name in a row: its clan, score, time and ping.
const QByteArray kRestOfRow = "\tVx\t12\t3:05\t48";

} // namespace

void drawScoreboard(const Context& context, const QByteArray& name, ScoreboardLayout layout) {
    Writer& writer = context.writer;
    Canvas& canvas = context.canvas;
    const Style style{&context.fonts.face(kLowpixel, kScale), kScale, kWhite, true};
    const float top = context.top + kRowTop;
    canvas.fill(8, top, 624, kRowHeight, kRowColour);
    const float baseline = writer.baselineBelow(top, style);
    const QByteArray row = name + kRestOfRow;
    qsizetype start = 0;
    for (const Column& column : columnsOf(layout)) {
        if (start > row.size())
            break;
        qsizetype end = row.indexOf('\t', start);
        if (end < 0)
            end = row.size();
        context.clipColumns(column.left, column.width);
        const Line field = writer.oneLine(
            writer.items(QByteArrayView(row).sliced(start, end - start), style.colour), style,
            column.width);
        writer.draw(field, style, column.left, baseline);
        canvas.clearClip();
        start = end + 1;
    }
}

} // namespace hueloom::ingame_preview::places
