// Any bytes as a config file the player already has: which key a line
// binds, and whether the file binds a key. The first byte picks the key.

#include "config_tools/write_rules.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::config_tools;
    using namespace Qt::StringLiterals;
    if (size == 0)
        return 0;
    static const std::array<QString, 4> keys{u"n"_s, u"N"_s, u"F5"_s, u"KP_ENTER"_s};
    const QString& key = keys[data[0] % keys.size()];
    const QByteArrayView config(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    bindsKey(config, key);
    for (const QString& line : QString::fromLatin1(config).split(u'\n'))
        boundKey(line);
    return 0;
}
