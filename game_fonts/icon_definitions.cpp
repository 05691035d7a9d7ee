// The icons the player's definitions name, and their pictures.

#include "installation_p.h"

#include "tokens_p.h"
#include "zip_reader_p.h"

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

// A key or value longer than these names nothing: no key is more than a few
// blanks long, and no material's name is longer than an archive's longest.
constexpr qsizetype kLongestKey = 64;
constexpr qsizetype kLongestValue = 2 * kLongestZipName;

// The icon's code from a key "icon w07": the word icon, blanks, and three
// bytes that are neither blanks nor quotes; nothing otherwise.
std::optional<QByteArrayView> iconCode(QByteArrayView key) {
    if (!key.startsWith("icon") || key.size() > kLongestKey)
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
    if (value.size() > kLongestValue)
        return std::nullopt;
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

std::vector<IconDef> readIconDefs(const QByteArray& text, const ReadCheck& check) {
    // Key and value pairs of quoted strings, one pass: a key "icon XYZ"
    // followed by a quoted value.
    std::vector<IconDef> defs;
    Tokens tokens(text, &check);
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

namespace {

// A menu's text scanned once from the start, the check asked as it goes:
// every byte looked at counts, so a scan that went back over the text would
// show in what the check is told.
class MenuScan {
public:
    MenuScan(QByteArrayView text, const ReadCheck& check)
        : m_text(text)
        , m_pace(&check) {}

    // Where "defineicon" in any case starts at or after from, or -1: the
    // text lowered and searched a unit at a time, each unit lowered once.
    qsizetype keyword(qsizetype from) {
        constexpr QByteArrayView kKeyword = "defineicon";
        while (from < m_text.size()) {
            if (from < m_start || from >= m_end) {
                if (!m_pace.at(m_looked))
                    return -1;
                m_start = from;
                m_end = std::min(m_text.size(), from + kReadUnit);
                m_window = m_text.sliced(m_start, m_end - m_start).toByteArray().toLower();
                m_looked += m_end - m_start;
            }
            if (!m_pace.at(m_looked))
                return -1;
            const qsizetype found = m_window.indexOf(kKeyword, from - m_start);
            m_looked += (found >= 0 ? found + m_start : m_end) - from;
            if (found >= 0)
                return m_start + found;
            if (m_end == m_text.size())
                return -1;
            // A keyword across the unit's end is found in the next unit.
            from = std::max(from, m_end - (kKeyword.size() - 1));
            m_start = m_end = 0;
        }
        return -1;
    }

    // One quoted string after blanks, on the same line, and at past it;
    // nothing, and at on its opening quote, when there is none there. The
    // closing quote is looked for only up to the line's end.
    std::optional<QByteArrayView> quoted(qsizetype& at) {
        while (at < m_text.size() && (m_text[at] == ' ' || m_text[at] == '\t') && look())
            ++at;
        if (at >= m_text.size() || m_text[at] != '"')
            return std::nullopt;
        qsizetype end = at + 1;
        while (end < m_text.size() && m_text[end] != '"' && m_text[end] != '\n' && look())
            ++end;
        if (end >= m_text.size() || m_text[end] != '"' || m_pace.stopped())
            return std::nullopt;
        const QByteArrayView value = m_text.sliced(at + 1, end - at - 1);
        at = end + 1;
        return value;
    }

private:
    bool look() { return m_pace.at(++m_looked); }

    QByteArrayView m_text;
    ReadPace m_pace;
    qint64 m_looked = 0; // bytes looked at, the same byte again counted again
    QByteArray m_window; // the text from m_start to m_end, lowered
    qsizetype m_start = 0;
    qsizetype m_end = 0;
};

} // namespace

std::vector<IconDef> readMenuIcons(const QByteArray& text, const ReadCheck& check) {
    std::vector<IconDef> defs;
    MenuScan scan(text, check);
    for (qsizetype at = scan.keyword(0); at >= 0 && int(defs.size()) < budget::kIcons;
         at = scan.keyword(at)) {
        at += 10; // past the keyword
        const auto code = scan.quoted(at);
        const auto material = code ? scan.quoted(at) : std::nullopt;
        if (code && material && code->size() == 3 && material->size() < kLongestZipName)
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
    std::vector<IconDef> defs =
        readIconDefs(definitionFile(files, budget, u"def/player.def"_s, budget::kDefBytes,
                                    installation.problems),
                     budget.check());
    // The menus that define icons every name can use.
    for (const QString& menu :
         {u"guis/mainmenu.gui"_s, u"guis/scoreboard.gui"_s, u"guis/mphud.gui"_s}) {
        for (IconDef& def : readMenuIcons(
                 definitionFile(files, budget, menu, budget::kMenuBytes, installation.problems),
                 budget.check())) {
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
        if (budget.over(&late)) {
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
