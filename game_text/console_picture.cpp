#include "console_picture.h"

#include "drawn_text.h"
#include "encoded_name.h"
#include "windows_1252.h"

#include <algorithm>
#include <array>

namespace hueloom::game_text {

std::vector<ConsoleCell> consoleCells(const EncodedName& name) {
    std::vector<ConsoleCell> cells;
    // Where in `cells` each column of the current line was written, so that
    // a carriage return can write over it.
    std::array<std::size_t, kConsoleColumns> written;
    written.fill(std::size_t(-1));
    int row = 0;
    int column = 0;
    const auto newLine = [&] {
        ++row;
        column = 0;
        written.fill(std::size_t(-1));
    };
    for (const Piece& piece : drawnPieces(name, Surface::Console)) {
        for (const char character : toWindows1252(piece.text)) {
            const auto byte = static_cast<unsigned char>(character);
            if (byte == '\n') {
                newLine();
                continue;
            }
            if (byte == '\r') {
                column = 0;
                continue;
            }
            if (column >= kConsoleColumns)
                newLine();
            if (byte == '\t') {
                column = std::min(kConsoleColumns,
                                  (column / kConsoleTabColumns + 1) * kConsoleTabColumns);
                continue;
            }
            const ConsoleCell cell{row, column, byte, piece.colour};
            std::size_t& at = written[std::size_t(column)];
            if (at != std::size_t(-1)) {
                cells[at] = cell;
            } else {
                at = cells.size();
                cells.push_back(cell);
            }
            ++column;
        }
    }
    return cells;
}

} // namespace hueloom::game_text
