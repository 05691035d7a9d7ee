// The icons the player's definitions name, and their pictures.

#include "installation_p.h"

#include "tokens_p.h"

#include <algorithm>
#include <array>
#include <optional>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

bool isBlank(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
           byte == '\f';
}

// The icon's code from a key "icon w07": the word icon, blanks, and three
// bytes that are neither blanks nor quotes; nothing otherwise.
std::optional<QByteArrayView> iconCode(QByteArrayView key) {
    if (!key.startsWith("icon"))
        return std::nullopt;
    qsizetype at = 4;
    const qsizetype blanks = at;
    while (at < key.size() && isBlank(key[at]))
        ++at;
    const QByteArrayView code = key.sliced(at);
    if (at == blanks || code.size() != 3 ||
        std::any_of(code.begin(), code.end(), [](char byte) { return isBlank(byte); }))
        return std::nullopt;
    return code;
}

// An integer of at most nine digits, after an optional minus, from at.
std::optional<int> integerAt(QByteArrayView text, qsizetype& at) {
    const bool negative = at < text.size() && text[at] == '-';
    qsizetype end = at + (negative ? 1 : 0);
    int value = 0;
    const qsizetype digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - digits < 9)
        value = value * 10 + (text[end++] - '0');
    if (end == digits || (end < text.size() && text[end] >= '0' && text[end] <= '9'))
        return std::nullopt;
    at = end;
    return negative ? -value : value;
}

// "material" or "material x,y,w,h": the material, and the region when all
// four numbers are there.
std::optional<IconDef> iconValue(QByteArrayView value) {
    qsizetype at = 0;
    while (at < value.size() && isBlank(value[at]))
        ++at;
    const qsizetype start = at;
    while (at < value.size() && !isBlank(value[at]) && value[at] != ',')
        ++at;
    if (at == start)
        return std::nullopt;
    IconDef def{{}, QString::fromLatin1(value.sliced(start, at - start)), {}};
    while (at < value.size() && (isBlank(value[at]) || value[at] == ','))
        ++at;
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            while (at < value.size() && isBlank(value[at]))
                ++at;
            if (at >= value.size() || value[at] != ',')
                return def;
            ++at;
            while (at < value.size() && isBlank(value[at]))
                ++at;
        }
        const std::optional<int> number = integerAt(value, at);
        if (!number)
            return def;
        numbers[i] = *number;
    }
    def.region = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return def;
}

QByteArrayView unquoted(QByteArrayView token) {
    return token.sliced(1, token.size() - (token.size() > 1 && token.endsWith('"') ? 2 : 1));
}

} // namespace

std::vector<IconDef> readIconDefs(const QByteArray& text) {
    // Key and value pairs of quoted strings, one pass: a key "icon XYZ"
    // followed by a quoted value.
    std::vector<IconDef> defs;
    Tokens tokens(text);
    QByteArrayView previous;
    for (QByteArrayView token = tokens.next();
         !token.isEmpty() && int(defs.size()) < budget::kIcons; token = tokens.next()) {
        const bool quoted = token.startsWith('"');
        if (quoted && previous.startsWith('"')) {
            if (const auto code = iconCode(unquoted(previous))) {
                if (std::optional<IconDef> def = iconValue(unquoted(token))) {
                    def->code = QString::fromLatin1(*code);
                    defs.push_back(std::move(*def));
                    token = {};
                }
            }
        }
        previous = token;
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
    for (qsizetype at = lower.indexOf(keyword); at >= 0 && int(defs.size()) < budget::kIcons;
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
QByteArray definitionFile(GameFiles& files, LoadBudget& budget, const QString& path,
                          qint64 maxBytes, QStringList& problems) {
    if (!files.exists(path))
        return {};
    FileRead file = budget.read(files, path, maxBytes);
    if (!file.data) {
        problems.append(file.problem);
        return {};
    }
    return *file.data;
}

// The picture a material draws and its colour: the look a material file
// gives it, or with none the picture of its name times the text colour.
std::pair<QImage, IconColour> iconLook(GameFiles& files, LoadBudget& budget,
                                       const QHash<QString, MaterialLook>& looks,
                                       const QString& material, const QString& namedBy,
                                       QStringList& problems) {
    const auto look = looks.constFind(materialName(material));
    if (look == looks.constEnd())
        return {readPicture(files, budget, material, namedBy, problems), IconColour::ofText()};
    QImage image;
    if (!look->picture.isEmpty())
        image = readPicture(files, budget, look->picture, namedBy, problems);
    if (image.isNull() && look->picture != material)
        image = readPicture(files, budget, material, namedBy, problems);
    return {image, look->colour};
}

} // namespace

void loadIcons(GameFiles& files, LoadBudget& budget, Installation& installation) {
    std::vector<IconDef> defs = readIconDefs(definitionFile(
        files, budget, u"def/player.def"_s, budget::kDefBytes, installation.problems));
    // The menus that define icons every name can use.
    for (const QString& menu :
         {u"guis/mainmenu.gui"_s, u"guis/scoreboard.gui"_s, u"guis/mphud.gui"_s}) {
        for (IconDef& def : readMenuIcons(
                 definitionFile(files, budget, menu, budget::kMenuBytes, installation.problems))) {
            const bool known = std::any_of(defs.begin(), defs.end(), [&](const IconDef& other) {
                return other.code == def.code;
            });
            if (!known && int(defs.size()) < budget::kIcons)
                defs.push_back(std::move(def));
        }
    }
    const QString consoleMaterial = u"gfx/2d/bigchars"_s;
    QSet<QString> materials{consoleMaterial};
    for (const IconDef& icon : defs)
        materials.insert(materialName(icon.material));
    const QHash<QString, MaterialLook> looks =
        materialLooks(files, budget, materials, installation.problems);
    for (const IconDef& icon : defs) {
        QString late;
        if (budget.outOfTime(&late)) {
            installation.problems.append(u"icon %1: %2"_s.arg(icon.code, late));
            return;
        }
        const QString namedBy = u"icon %1"_s.arg(icon.code);
        auto [image, colour] =
            iconLook(files, budget, looks, icon.material, namedBy, installation.problems);
        if (!image.isNull() && icon.region.isValid()) {
            QString why;
            if (!image.rect().contains(icon.region)) {
                installation.problems.append(
                    u"icon %1: its region lies off the picture"_s.arg(icon.code));
            } else if (!budget.takePixels(namedBy, icon.region.size(), &why)) {
                // A region is a copy: it counts as pixels of the load.
                installation.problems.append(why);
                image = {};
            } else {
                image = image.copy(icon.region);
            }
        }
        installation.icons.insert(icon.code, image);
        installation.iconColours.insert(icon.code, colour);
    }
    const QImage characters = iconLook(files, budget, looks, consoleMaterial,
                                       u"the console's characters"_s, installation.problems)
                                  .first;
    if (!characters.isNull())
        installation.consoleCharacters = characters;
}

} // namespace hueloom::game_fonts::detail
