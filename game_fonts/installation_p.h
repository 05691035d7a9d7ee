#pragma once

// The jobs of reading an installation, each in a file of its own: the
// fonts, the icons' definitions, the materials and pictures, the player's
// settings. Budgets keep every file from outside to what real ones need.

#include "game_files.h"
#include "installation.h"

#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace hueloom::game_fonts::detail {

// No page of the game's comes near: 4096 × 4096, 32 bits, and its header.
inline constexpr qint64 kMaxPageBytes = 4096LL * 4096 * 4 + 4096;
inline constexpr qint64 kMaxDefBytes = 4LL << 20;
// The game's largest menu is about a megabyte of text.
inline constexpr qint64 kMaxMenuBytes = 16LL << 20;
inline constexpr qint64 kMaxMaterialFileBytes = 16LL << 20;
inline constexpr qint64 kMaxMaterialBytesInAll = 96LL << 20;
inline constexpr qint64 kMaxIconBytes = 4LL << 20;
inline constexpr qint64 kMaxConfigBytes = 4LL << 20;
inline constexpr int kMaxIcons = 256;

int sizeIndex(int pointSize);

// The pure readers of the definition files' bytes, for the loaders and
// for fuzzing.
struct IconDef {
    QString code;
    QString material;
    QRect region; // of the picture; invalid for all of it
};
// "icon w07" "gfx/guis/hud/icons/w_rl", or with a region "... 0,0,32,32",
// in def/player.def.
std::vector<IconDef> readIconDefs(const QByteArray& text);
// defineicon "arr" "gfx/guis/mainmenu/arrow" lines in a menu.
std::vector<IconDef> readMenuIcons(const QByteArray& text);

// The font's sizes the needs ask for, each from the player's language or
// english; a size missing taken from another. A font that fails is a line
// in problems and, for the first, the installation's failure.
void loadFont(GameFiles& files, Installation& installation, const FontNeed& need);

// The player's icons from def/player.def and the menus' definitions, and
// the console's characters (the material gfx/2d/bigchars), their pictures
// found through the materials.
void loadIcons(GameFiles& files, Installation& installation);

// The first picture a material's stages map in one .mtr file's bytes, by
// the material's name (lower case), for the materials asked for and not yet
// in pictures.
void readMaterialPictures(QByteArrayView text, const QSet<QString>& materials,
                          QHash<QString, QString>& pictures);

// The same through the .mtr files of the installation, within their budget.
QHash<QString, QString> materialPictures(GameFiles& files, const QSet<QString>& materials,
                                         QStringList& problems);

// A picture by its name, with or without its extension; null when none.
QImage readPicture(GameFiles& files, const QString& name, QStringList& problems);

} // namespace hueloom::game_fonts::detail
