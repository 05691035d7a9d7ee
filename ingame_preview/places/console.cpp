// The console: the name as it prints it.

#include "places_p.h"

#include "game_text/drawn_text.h"
#include "game_text/windows_1252.h"

namespace hueloom::ingame_preview::places {

namespace {
constexpr QRgb kConsoleBackground = 0xff05070a;
constexpr int kCanvasWidth = 640;
} // namespace

void drawConsole(const Context& context, const QString& name) {
    Canvas& canvas = context.canvas;
    canvas.fill(0, 0, kCanvasWidth, float(context.height), kConsoleBackground);
    const Style style{&context.fonts.consoleFace(), 1, kWhite, false};
    // Only the digit and ":" colours apply, through the end of the line.
    std::vector<TextItem> items;
    for (const game_text::Piece& piece :
         game_text::drawnPieces(name, game_text::Surface::Console)) {
        const QByteArray bytes = game_text::toWindows1252(piece.text);
        for (const char byte : bytes)
            items.push_back({TextItem::Kind::Glyph,
                             static_cast<unsigned char>(byte),
                             {},
                             {piece.colour.r, piece.colour.g, piece.colour.b, 1}});
    }
    context.writer.draw(items, style, 8, 3 + style.face->metrics.ascent);
}

} // namespace hueloom::ingame_preview::places
