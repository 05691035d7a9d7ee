// Any bytes as a key and a name: the bind line the console reads, what the
// key then holds and what pressing it does. The first byte says where the
// key ends.

#include "game_text/console_model.h"
#include "game_text/encoded_name.h"
#include "game_text/windows_1252.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_text;
    if (size == 0)
        return 0;
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 16, size - 1);
    const auto* text = reinterpret_cast<const char*>(data + 1);
    const QString key = fromWindows1252(QByteArrayView(text, qsizetype(keyLength)));
    const QByteArray name(text + keyLength, qsizetype(size - 1 - keyLength));
    simulateBind(key, EncodedName::fromBytes(name));
    return 0;
}
