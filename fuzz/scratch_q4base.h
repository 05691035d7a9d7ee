#pragma once

// A q4base folder of loose files for the harnesses that read an installation
// through the file system: made once per run, in a temporary folder, and the
// fuzzed bytes written over one of its files for each input.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace hueloom::fuzz {

inline const QString& scratchQ4base() {
    static QTemporaryDir dir;
    static const QString q4base = [] {
        const QString path = dir.filePath(QStringLiteral("q4base"));
        QDir().mkpath(path);
        return path;
    }();
    return q4base;
}

inline void writeScratch(const QString& relative, const char* data, qsizetype size) {
    const QString path = scratchQ4base() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size)
        __builtin_trap();
}

inline void writeScratch(const QString& relative, const std::uint8_t* data, std::size_t size) {
    writeScratch(relative, reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace hueloom::fuzz
