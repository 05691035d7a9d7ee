// The console: the name as it prints it, in the 8 × 16 cells of its
// characters, from one cell in, 78 columns wide and wrapped; only the
// digit and ":" colours apply, and a tab goes to the next multiple of 4
// columns.

#include "places_p.h"

#include "game_text/drawn_text.h"
#include "game_text/windows_1252.h"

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

void drawConsole(const Context& context, const QString& name) {
    Canvas& canvas = context.canvas;
    canvas.fill(0, 0, kCanvasWidth, float(context.height), kConsoleBackground);
    const QImage characters = context.fonts.consoleCharacters();
    const float cellWidth = float(characters.width()) / 16;
    const float cellHeight = float(characters.height()) / 16;
    int column = 0;
    int row = 0;
    for (const game_text::Piece& piece :
         game_text::drawnPieces(name, game_text::Surface::Console)) {
        const Rgba colour{piece.colour.r, piece.colour.g, piece.colour.b, 1};
        for (const char byte : game_text::toWindows1252(piece.text)) {
            if (column >= kColumns) {
                column = 0;
                ++row;
            }
            if (byte == '\t') {
                column = std::min(kColumns, (column / kTabColumns + 1) * kTabColumns);
                continue;
            }
            const int cell = static_cast<unsigned char>(byte);
            canvas.stretch(
                characters,
                QRectF(cell % 16 * cellWidth, cell / 16 * cellHeight, cellWidth, cellHeight),
                QRectF(kCellWidth * (column + 1), kTop + kCellHeight * row, kCellWidth,
                       kCellHeight),
                colour, true);
            ++column;
        }
    }
}

} // namespace hueloom::ingame_preview::places
