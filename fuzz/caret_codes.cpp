// Any bytes as a name the game hands back: its caret codes, what it draws
// item by item (each item's bytes inside the text), as team games show it,
// its counts and findings.

#include "game_text/drawn_items.h"
#include "game_text/drawn_text.h"
#include "game_text/encoded_name.h"
#include "game_text/findings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_text;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const EncodedName name = EncodedName::fromBytes(bytes);
    for (const CaretCode& code : name.codes()) {
        if (code.byte < 0 || code.length <= 0 || code.byte + code.length > name.size())
            __builtin_trap();
    }
    if (name.visibleLength() > name.readLength())
        __builtin_trap();
    const auto inside = [&](ByteSpan span) {
        return span.start >= 0 && span.length >= 0 && span.start + span.length <= name.readLength();
    };
    for (const DrawnItem& item :
         drawnItems(bytes, Surface::Game, {}, [](QByteArrayView key) { return key[0] == 'w'; })) {
        if (!inside(item.source) || !inside(item.lastCode) || !inside(item.lastColour))
            __builtin_trap();
    }
    if (withoutCodes(bytes).size() > name.readLength())
        __builtin_trap();
    drawnPieces(name, Surface::Game);
    drawnPieces(name, Surface::Console);
    nameFindings(name);
    return 0;
}
