// Any bytes as a name the game hands back: its caret codes, what it draws,
// its counts and findings.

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
    drawnPieces(name, Surface::Game);
    drawnPieces(name, Surface::Console);
    nameFindings(name);
    return 0;
}
