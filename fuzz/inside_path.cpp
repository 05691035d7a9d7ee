// Any bytes as a path named inside a mod's file: what is kept stays inside
// the installation.

#include "game_fonts/inside_path.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hueloom::game_fonts;
    const QString path = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> inside = pathInsideInstallation(path);
    if (!inside)
        return 0;
    if (inside->isEmpty() || inside->startsWith(u'/') || inside->contains(u'\\') ||
        inside->contains(u':') || inside->contains(QChar(0)))
        __builtin_trap();
    for (const QStringView part : QStringView(*inside).split(u'/')) {
        if (part.isEmpty() || part == u"." || part == u"..")
            __builtin_trap();
    }
    return 0;
}
