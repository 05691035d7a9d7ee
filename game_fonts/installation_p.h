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

#include <functional>
#include <optional>
#include <utility>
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

// The name a file gives a material by, as the materials are looked up:
// lower case, forward slashes, without an extension
// ("gfx/icons/kill_self.tga" is the material gfx/icons/kill_self).
QString materialName(const QString& named);

// What a material draws: the picture its first stage maps (or, with none,
// its editor image), times the colour that stage gives.
struct MaterialLook {
    QString picture; // as written; empty when it names none
    IconColour colour;
};

// A material made by a line "guide <material> <template>( <argument>, ... )".
struct GuideUse {
    QString guide; // the template's name, lower case
    QList<QByteArray> arguments;
};

// The materials found so far, by name (lower case): those defined by a
// block and those defined by a guide line. The first definition of a name
// wins.
struct MaterialDefs {
    QHash<QString, MaterialLook> looks;
    QHash<QString, GuideUse> guided;
    bool defines(const QString& material) const {
        return looks.contains(material) || guided.contains(material);
    }
};

// The materials asked for and not yet defined, from one .mtr file's bytes,
// in one pass. Returns where a comment left open starts, or -1.
qsizetype readMaterials(QByteArrayView text, const QSet<QString>& materials, MaterialDefs& found,
                        const ReadCheck& check = {});

// The look of a material's body, "{ ... }", in one pass.
MaterialLook readMaterialBody(QByteArrayView body, const ReadCheck& check = {});

// A template of a guides/*.guide file: "guide <name>( <parameter>, ... )
// { <body> }". Where the parameters' names occur in the body is found once,
// when the template is read.
struct GuideTemplate {
    QList<QByteArray> parameters;
    QByteArray body; // with its braces
    // Where a parameter's name starts in the body, and which, in order.
    std::vector<std::pair<qsizetype, int>> uses;
    QString refused; // why the template cannot be used, or empty
};

// The templates named and not yet in templates, from one .guide file's
// bytes, in one pass; the others are skipped unread. Returns where a
// comment left open starts, or -1.
qsizetype readGuides(QByteArrayView text, const QSet<QString>& names,
                     QHash<QString, GuideTemplate>& templates, const ReadCheck& check = {});

// The template's body with each parameter's name replaced by its argument,
// also inside a longer word; nothing, and why, when the arguments do not
// match the parameters or the material would be longer than maxBytes.
std::optional<QByteArray> expandGuide(const GuideTemplate& guide,
                                      const QList<QByteArray>& arguments, qint64 maxBytes,
                                      QString* problem);

// The folder's files of that suffix read one after the other in the game's
// order, each up to a material file's cap and all of them within
// kMaterialBytesInAll, counted in read, until enough() or the load's budget
// says to stop. readOne reads a file's bytes and gives the byte where a
// comment left open starts, or -1.
void readTextFiles(GameFiles& files, LoadBudget& budget, const QString& folder,
                   const QString& suffix, qint64& read, QStringList& problems,
                   const std::function<bool()>& enough,
                   const std::function<qsizetype(const QByteArray&)>& readOne);

// The looks of the materials asked for, through the .mtr files of the
// installation and the guides/*.guide templates their guide lines name,
// within their budget.
QHash<QString, MaterialLook> materialLooks(GameFiles& files, LoadBudget& budget,
                                           const QSet<QString>& materials, QStringList& problems);
// The looks of the guided materials, from the templates of guides/ that
// they name; read counts the bytes of the materials' files read so far.
void readGuidedLooks(GameFiles& files, LoadBudget& budget, const MaterialDefs& defs, qint64& read,
                     QHash<QString, MaterialLook>& looks, QStringList& problems);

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
