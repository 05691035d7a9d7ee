#pragma once

// The jobs of reading an installation, each in a file of its own: the
// fonts, the icons' definitions, the materials and pictures, the player's
// settings. Budgets keep every file from outside to what real ones need.

#include "budget.h"
#include "game_files.h"
#include "installation.h"
#include "load_budget_p.h"
#include "read_check.h"

#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace hueloom::game_fonts::detail {

int sizeIndex(int pointSize);

// Loads through files and budget what loadInstallation loads (the tests
// give their own files' seam and clock).
std::shared_ptr<const Installation> load(const QString& folder, GameFiles& files,
                                         LoadBudget& budget, const std::vector<FontNeed>& needs,
                                         bool icons);

// The pure readers of the definition files' bytes, for the loaders and
// for fuzzing. Each reads in one pass, never looking back, and asks check
// as it goes (read_check.h); told to stop, it returns what it has.
struct IconDef {
    QString code;
    QString material;
    QRect region; // of the picture; invalid for all of it
};
// "icon w07" "gfx/guis/hud/icons/w_rl", or with a region "... 0,0,32,32",
// in def/player.def.
std::vector<IconDef> readIconDefs(const QByteArray& text, const ReadCheck& check = {});
// defineicon "arr" "gfx/guis/mainmenu/arrow" lines in a menu.
std::vector<IconDef> readMenuIcons(const QByteArray& text, const ReadCheck& check = {});

// The player's settings, their files read within the load's budget.
PlayerSettings readPlayerSettings(GameFiles& files, LoadBudget& budget);

// The font's sizes the needs ask for, each from the player's language or
// english; a size missing taken from another. A font that fails is a line
// in problems and, for the first, the installation's failure.
void loadFont(GameFiles& files, LoadBudget& budget, Installation& installation,
              const FontNeed& need);

// The player's icons from def/player.def and the menus' definitions, and
// the console's characters (the material gfx/2d/bigchars), their pictures
// found through the materials.
void loadIcons(GameFiles& files, LoadBudget& budget, Installation& installation);

// The first picture a material's stages map in one .mtr file's bytes, by
// the material's name (lower case), for the materials asked for and not yet
// in pictures. Returns where a comment left open starts, or -1.
qsizetype readMaterialPictures(QByteArrayView text, const QSet<QString>& materials,
                               QHash<QString, QString>& pictures, const ReadCheck& check = {});

// The same through the .mtr files of the installation, within their budget.
QHash<QString, QString> materialPictures(GameFiles& files, LoadBudget& budget,
                                         const QSet<QString>& materials, QStringList& problems);

// A picture by the name a file gives it, with or without its extension,
// decoded once a load; null when none, or when the name leads outside the
// installation (a problem naming what named it).
QImage readPicture(GameFiles& files, LoadBudget& budget, const QString& name,
                   const QString& namedBy, QStringList& problems);

// A picture file's bytes decoded, as TGA or by their format, as ARGB32,
// the pixels its header claims taken from the budget first; null and a
// reason starting with what when it fails or would go over.
QImage decodePicture(LoadBudget& budget, const QString& what, QByteArrayView bytes, bool tga,
                     QString* problem);

} // namespace hueloom::game_fonts::detail
