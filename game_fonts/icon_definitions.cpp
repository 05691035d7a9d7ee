// The icons the player's definitions name, and their pictures.

#include "installation_p.h"

#include <QRegularExpression>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

// "icon w07" "gfx/guis/hud/icons/w_rl" or with a region "... 0,0,32,32".
struct IconDef {
    QString code;
    QString material;
    QRect region;
};

std::vector<IconDef> readIconDefs(const QByteArray& text) {
    static const QRegularExpression pair(uR"re("icon\s+([^"\s]{3})"\s+"([^"]*)")re"_s);
    static const QRegularExpression value(
        uR"re(^\s*([^\s,]+)(?:[\s,]+(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+))?)re"_s);
    std::vector<IconDef> defs;
    const QString latin = QString::fromLatin1(text);
    for (auto it = pair.globalMatch(latin); it.hasNext() && int(defs.size()) < kMaxIcons;) {
        const QRegularExpressionMatch match = it.next();
        const QRegularExpressionMatch parts = value.match(match.captured(2));
        if (!parts.hasMatch())
            continue;
        IconDef def{match.captured(1), parts.captured(1), {}};
        if (!parts.captured(2).isEmpty())
            def.region = QRect(parts.captured(2).toInt(), parts.captured(3).toInt(),
                               parts.captured(4).toInt(), parts.captured(5).toInt());
        defs.push_back(def);
    }
    return defs;
}

} // namespace

void loadIcons(GameFiles& files, Installation& installation) {
    const QString defPath = u"def/player.def"_s;
    if (!files.exists(defPath))
        return;
    FileRead def = files.read(defPath, kMaxDefBytes);
    if (!def.data) {
        installation.problems.append(def.problem);
        return;
    }
    const std::vector<IconDef> defs = readIconDefs(*def.data);
    QSet<QString> materials;
    for (const IconDef& icon : defs)
        materials.insert(icon.material.toLower());
    const QHash<QString, QString> pictures =
        materials.isEmpty() ? QHash<QString, QString>()
                            : materialPictures(files, materials, installation.problems);
    for (const IconDef& icon : defs) {
        const QString picture = pictures.value(icon.material.toLower(), icon.material);
        QImage image = readPicture(files, picture, installation.problems);
        if (image.isNull() && picture != icon.material)
            image = readPicture(files, icon.material, installation.problems);
        if (!image.isNull() && icon.region.isValid()) {
            if (image.rect().contains(icon.region))
                image = image.copy(icon.region);
            else
                installation.problems.append(
                    u"icon %1: its region lies off the picture"_s.arg(icon.code));
        }
        installation.icons.insert(icon.code, image.convertToFormat(QImage::Format_ARGB32));
    }
}

} // namespace hueloom::game_fonts::detail
