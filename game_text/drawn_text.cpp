#include "drawn_text.h"

#include "encoded_name.h"
#include "icons.h"
#include "windows_1252.h"

namespace hueloom::game_text {

namespace {

bool gameDefinesIcon(QByteArrayView key) {
    return iconKind(fromWindows1252(key)).type != IconType::Unknown;
}

} // namespace

std::vector<Piece> drawnPieces(const EncodedName& name, Surface surface, Rgb defaultColour,
                               const IconTest& drawsIcon) {
    const Rgb start = surface == Surface::Game ? defaultColour : kConsoleOrange;
    std::vector<Piece> pieces;
    for (const DrawnItem& item : drawnItems(name.bytes(), surface, {start.r, start.g, start.b, 1},
                                            drawsIcon ? drawsIcon : IconTest(gameDefinesIcon))) {
        const Rgb colour{item.colour.r, item.colour.g, item.colour.b};
        const qsizetype byte = item.source.start;
        if (item.kind == DrawnItem::Kind::Icon) {
            pieces.push_back({Piece::Kind::Icon, fromWindows1252(item.keyBytes()), colour,
                              name.sourceStart(byte),
                              name.sourceLength(byte, byte + item.source.length)});
            continue;
        }
        // Consecutive characters of one colour make one piece.
        if (pieces.empty() || pieces.back().kind != Piece::Kind::Text ||
            pieces.back().colour != colour)
            pieces.push_back({Piece::Kind::Text, QString(), colour, name.sourceStart(byte), 0});
        Piece& piece = pieces.back();
        piece.text.append(characterOf(item.byte));
        piece.sourceLength = name.sourceStart(byte + 1) - piece.sourceStart;
    }
    return pieces;
}

std::vector<Piece> drawnPieces(const QString& name, Surface surface, Rgb defaultColour,
                               const IconTest& drawsIcon) {
    return drawnPieces(EncodedName(name), surface, defaultColour, drawsIcon);
}

int visibleLength(const QString& name) {
    return EncodedName(name).visibleLength();
}

int bindBytes(const QString& name) {
    return int(toWindows1252(name).size());
}

} // namespace hueloom::game_text
