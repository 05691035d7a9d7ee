// The console: the name as it prints it, in the 8 × 16 cells of its
// characters, from one cell in, 78 columns wide and wrapped; only the
// digit and ":" colours apply, and a tab goes to the next multiple of 4
// columns.

#include "places_p.h"

#include "game_text/drawn_items.h"

#include <algorithm>

namespace hueloom::ingame_preview::places {

namespace {

constexpr QRgb kConsoleBackground = 0xff05070a;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kColumns = 78;
constexpr int kTabColumns = 4;
constexpr float kTop = 3;

} // namespace

void drawConsole(const Context& context, const QByteArray& name) {
    Canvas& canvas = context.canvas;
    canvas.fill(0, 0, kCanvasWidth, float(context.height), kConsoleBackground);
    const QImage characters = context.fonts.consoleCharacters();
    const float cellWidth = float(characters.width()) / 16;
    const float cellHeight = float(characters.height()) / 16;
    int column = 0;
    int row = 0;
    for (const DrawnItem& item :
         game_text::drawnItems(name, game_text::Surface::Console,
                               {game_text::kConsoleOrange.r, game_text::kConsoleOrange.g,
                                game_text::kConsoleOrange.b, 1})) {
        if (column >= kColumns) {
            column = 0;
            ++row;
        }
        // The lines below the strip do not show.
        if (kTop + float(kCellHeight * row) >= float(context.height))
            break;
        if (item.byte == '\t') {
            column = std::min(kColumns, (column / kTabColumns + 1) * kTabColumns);
            continue;
        }
        canvas.stretch(
            characters,
            QRectF(item.byte % 16 * cellWidth, item.byte / 16 * cellHeight, cellWidth, cellHeight),
            QRectF(kCellWidth * (column + 1), kTop + kCellHeight * row, kCellWidth, kCellHeight),
            item.colour, true);
        ++column;
    }
}

} // namespace hueloom::ingame_preview::places
