#pragma once

// How much of an installation a load may read, decode and draw: every limit
// in one place, each with the reason for its number. A mod can put anything
// in q4base, so every reader stops at these and says so in one line. Each
// leaves wide room above what a font page, an icon, a definition or a
// material file of the game needs: a font page holds 256 small glyphs, an
// icon is drawn at the size of a letter. Failed reads count as well as the
// ones that succeed: the bytes inflated before a checksum turns out wrong
// are spent all the same.

#include <QtGlobal>

#include <chrono>

namespace hueloom::game_fonts::budget {

// Bytes of one file.
// A font page: a 32-bit 4096 × 4096 picture and its header; 256 glyphs of
// 48-point text fit on a page of a sixteenth of that.
inline constexpr qint64 kPageBytes = 4096LL * 4096 * 4 + 4096;
// def/player.def: text of some kilobytes; mods add icon lines to it.
inline constexpr qint64 kDefBytes = 4LL << 20;
// A menu's .gui file: the game's largest is about a megabyte of text.
inline constexpr qint64 kMenuBytes = 16LL << 20;
// One material file: text, a few hundred kilobytes for the largest.
inline constexpr qint64 kMaterialFileBytes = 16LL << 20;
// All material files read in one load together.
inline constexpr qint64 kMaterialBytesInAll = 96LL << 20;
// The material templates of guides/*.guide: the game's are a material's
// body of some hundred bytes each, with a few parameters of short names,
// used by one-line calls of some short arguments.
inline constexpr qint64 kGuideBodyBytes = 64LL << 10;
inline constexpr int kGuideParameters = 16;
inline constexpr qsizetype kGuideNameBytes = 32;
inline constexpr qsizetype kGuideArgumentBytes = 1024;
// The templates' bodies kept in one load together (the game's icons need
// one template): each is matched once against its parameters' names, so
// this bounds that work too.
inline constexpr qint64 kGuideBytesInAll = 256LL << 10;
// A material made from a template, its parameters replaced.
inline constexpr qint64 kGuidedMaterialBytes = 64LL << 10;
// One icon's picture file: an uncompressed 32-bit 1024 × 1024 picture is
// 4 MiB, for a picture drawn at the size of a letter.
inline constexpr qint64 kIconBytes = 4LL << 20;
// One config file read for sys_lang: a list of settings of some kilobytes.
inline constexpr qint64 kConfigBytes = 4LL << 20;
// Every file of a load together. The places need two fonts at up to three
// sizes, six pages in all; four of the largest size above fill it. Failed
// reads count too.
inline constexpr qint64 kBytesInAll = 256LL << 20;

// Archives in q4base read in one load, the newest in the game's order: far
// more than the game and any set of mods bring. Each is held open until the
// load ends.
inline constexpr int kArchives = 256;
// Entries of every archive's directory together, each kept with its name
// (at most 511 bytes) until the load ends: tens of times what the game and
// its mods hold. The newest archives are read first, so the cap leaves out
// the oldest.
inline constexpr qint64 kEntries = 500'000;

// Icon lines taken from def/player.def: the game shows a few dozen.
inline constexpr int kIcons = 256;

// Decoded pixels. One picture: 4096 × 4096, the largest page above (64 MiB
// as 32-bit pixels). A run-length picture of a few kilobytes can claim 8192
// × 8192, 256 MiB, so the size is checked before anything is decoded.
inline constexpr qint64 kPicturePixels = 4096LL * 4096;
// All pictures of a load: two pictures of the largest size (128 MiB as
// 32-bit pixels). Pages of 256 glyphs of the game's sizes and icons of letter
// size take a small part of it; six pages of the largest size would not fit.
inline constexpr qint64 kPixelsInAll = 2 * kPicturePixels;

// On the game's 640 × 480 canvas nothing it draws is taller than the canvas,
// so neither is a glyph or an icon: a font whose glyph claims more would
// make a picture of gigabytes at a large scale.
inline constexpr int kGlyphCanvasSide = 480;
inline constexpr int kIconCanvasSide = 480;

// A whole load: it reads a few files, which takes well under a second from a
// local disk. Every reader asks at least every kReadStep bytes of its input
// or output whether the load may go on (read_check.h), so past this time, or
// once the load is stopped, it ends within a step with a reason: a slow
// network share or a crafted file cannot keep the preview waiting. A read
// that the system itself never returns from (a share that hangs) is not
// ended; the preview does not wait for it.
inline constexpr std::chrono::seconds kLoadTime{20};

} // namespace hueloom::game_fonts::budget
