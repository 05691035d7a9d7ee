// The console: the name as it prints it, in the 8 × 16 cells of its
// characters, from one cell in, 78 columns wide and wrapped; only the
// digit and ":" colours apply, a tab goes to the next multiple of 4
// columns, and a line feed or carriage return moves as the console does
// (game_text/console_picture.h).

#include "places_p.h"

#include "game_text/console_picture.h"

namespace hueloom::ingame_preview::places {

namespace {

constexpr QRgb kConsoleBackground = 0xff05070a;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr float kTop = 3;

} // namespace

void drawConsole(const Context& context, const game_text::EncodedName& name) {
    Canvas& canvas = context.canvas;
    canvas.fill(0, context.top, kCanvasWidth, float(context.height), kConsoleBackground);
    const QImage characters = context.fonts.consoleCharacters();
    const float cellWidth = float(characters.width()) / 16;
    const float cellHeight = float(characters.height()) / 16;
    const float bottom = context.top + float(context.height);
    for (const game_text::ConsoleCell& cell : game_text::consoleCells(name)) {
        // The lines below the strip do not show.
        const float top = context.top + kTop + float(kCellHeight * cell.row);
        if (top >= bottom)
            break;
        canvas.stretch(
            characters,
            QRectF(cell.byte % 16 * cellWidth, cell.byte / 16 * cellHeight, cellWidth, cellHeight),
            QRectF(kCellWidth * (cell.column + 1), top, kCellWidth, kCellHeight),
            {cell.colour.r, cell.colour.g, cell.colour.b, 1}, true);
    }
}

} // namespace hueloom::ingame_preview::places
