// The icons the player's definitions name, and their pictures.

#include "installation_p.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace hueloom::game_fonts::detail {

namespace {
using namespace Qt::StringLiterals;
} // namespace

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

std::vector<IconDef> readMenuIcons(const QByteArray& text) {
    std::vector<IconDef> defs;
    const QByteArray lower = text.toLower();
    const QByteArrayView keyword = "defineicon";
    // One quoted string after blanks, on the same line; the scan only moves
    // forward.
    const auto quoted = [&](qsizetype& at) -> std::optional<QByteArray> {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        if (at >= text.size() || text[at] != '"')
            return std::nullopt;
        const qsizetype end = text.indexOf('"', at + 1);
        const qsizetype line = text.indexOf('\n', at + 1);
        if (end < 0 || (line >= 0 && line < end))
            return std::nullopt;
        QByteArray value = text.sliced(at + 1, end - at - 1);
        at = end + 1;
        return value;
    };
    for (qsizetype at = lower.indexOf(keyword); at >= 0 && int(defs.size()) < kMaxIcons;
         at = lower.indexOf(keyword, at)) {
        at += keyword.size();
        const auto code = quoted(at);
        const auto material = code ? quoted(at) : std::nullopt;
        if (code && material && code->size() == 3)
            defs.push_back({QString::fromLatin1(*code), QString::fromLatin1(*material), {}});
    }
    return defs;
}

namespace {

// The definitions in one file, or none with a problem when it cannot be
// read.
QByteArray definitionFile(GameFiles& files, const QString& path, qint64 maxBytes,
                          QStringList& problems) {
    if (!files.exists(path))
        return {};
    FileRead file = files.read(path, maxBytes);
    if (!file.data) {
        problems.append(file.problem);
        return {};
    }
    return *file.data;
}

QImage iconPicture(GameFiles& files, const QHash<QString, QString>& pictures,
                   const QString& material, QStringList& problems) {
    const QString picture = pictures.value(material.toLower(), material);
    QImage image = readPicture(files, picture, problems);
    if (image.isNull() && picture != material)
        image = readPicture(files, material, problems);
    return image;
}

} // namespace

void loadIcons(GameFiles& files, Installation& installation) {
    std::vector<IconDef> defs = readIconDefs(
        definitionFile(files, u"def/player.def"_s, kMaxDefBytes, installation.problems));
    // The menus that define icons every name can use.
    for (const QString& menu : {u"guis/mainmenu.gui"_s, u"guis/scoreboard.gui"_s}) {
        for (IconDef& def :
             readMenuIcons(definitionFile(files, menu, kMaxMenuBytes, installation.problems))) {
            const bool known = std::any_of(defs.begin(), defs.end(), [&](const IconDef& other) {
                return other.code == def.code;
            });
            if (!known && int(defs.size()) < kMaxIcons)
                defs.push_back(std::move(def));
        }
    }
    const QString consoleMaterial = u"gfx/2d/bigchars"_s;
    QSet<QString> materials{consoleMaterial};
    for (const IconDef& icon : defs)
        materials.insert(icon.material.toLower());
    const QHash<QString, QString> pictures =
        materialPictures(files, materials, installation.problems);
    for (const IconDef& icon : defs) {
        QImage image = iconPicture(files, pictures, icon.material, installation.problems);
        if (!image.isNull() && icon.region.isValid()) {
            if (image.rect().contains(icon.region))
                image = image.copy(icon.region);
            else
                installation.problems.append(
                    u"icon %1: its region lies off the picture"_s.arg(icon.code));
        }
        installation.icons.insert(icon.code, image.convertToFormat(QImage::Format_ARGB32));
    }
    const QImage characters = iconPicture(files, pictures, consoleMaterial, installation.problems);
    if (!characters.isNull())
        installation.consoleCharacters = characters.convertToFormat(QImage::Format_ARGB32);
}

} // namespace hueloom::game_fonts::detail
