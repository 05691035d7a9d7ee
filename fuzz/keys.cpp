// Any bytes as a bind command's key argument, and the key's name back.

#include "game_text/key_names.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_text;
    const int key = keyNumber(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (key >= 0 && key <= 255) {
        // The game writes back a name it reads as the same key.
        if (keyNumber(keyName(key)) != key)
            __builtin_trap();
    }
    return 0;
}
