#pragma once

// The game's file formats written back: fonts and pictures for the tests'
// synthetic installations, the benchmarks and the fuzzers' seeds. The
// program itself never writes them.

#include "font_file.h"

#include <QByteArray>
#include <QImage>

namespace hueloom::game_fonts {

// The .fontdat file's bytes for these metrics.
QByteArray writeFontdat(const FontMetrics& metrics);

// An uncompressed or run-length encoded 32-bit TGA of the image, from the
// upper-left corner.
QByteArray writeTga(const QImage& image, bool runLength = false);

} // namespace hueloom::game_fonts
