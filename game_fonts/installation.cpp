#include "installation.h"

#include "game_files.h"
#include "tga.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;

// No page of the game's comes near: 4096 × 4096, 32 bits, and its header.
constexpr qint64 kMaxPageBytes = 4096LL * 4096 * 4 + 4096;
constexpr qint64 kMaxDefBytes = 4LL << 20;
constexpr qint64 kMaxMaterialFileBytes = 16LL << 20;
constexpr qint64 kMaxMaterialBytesInAll = 96LL << 20;
constexpr qint64 kMaxIconBytes = 4LL << 20;
constexpr qint64 kMaxConfigBytes = 4LL << 20;
constexpr int kMaxIcons = 256;

int sizeIndex(int pointSize) {
    const auto found = std::find(kPointSizes.begin(), kPointSizes.end(), pointSize);
    return int(found - kPointSizes.begin());
}

// One size of a font, or the reason it could not be read.
std::shared_ptr<const FontFace> loadFace(GameFiles& files, const QString& language,
                                         const QString& font, int pointSize, QString* problem) {
    const QString base = u"fonts/%1/%2_%3"_s.arg(language, font).arg(pointSize);
    const QString datPath = base + u".fontdat"_s;
    if (!files.exists(datPath)) {
        *problem = u"%1: in no archive and not a loose file"_s.arg(datPath);
        return nullptr;
    }
    FileRead dat = files.read(datPath, kFontdatBytes);
    if (!dat.data) {
        // The only way a file claims more than a font's length.
        *problem = dat.problem.contains(u"claims"_s) || dat.problem.contains(u"more than"_s)
                       ? u"%1 (%2): not the %3 bytes of a font file"_s.arg(datPath, dat.origin)
                             .arg(kFontdatBytes)
                       : dat.problem;
        return nullptr;
    }
    QString why;
    std::optional<FontMetrics> metrics = parseFontdat(*dat.data, &why);
    if (!metrics) {
        *problem = u"%1 (%2): %3"_s.arg(datPath, dat.origin, why);
        return nullptr;
    }
    const QString pagePath = base + u".tga"_s;
    FileRead page = files.read(pagePath, kMaxPageBytes);
    if (!page.data) {
        *problem = page.problem;
        return nullptr;
    }
    const QImage picture = readTga(*page.data, &why);
    if (picture.isNull()) {
        *problem = u"%1 (%2): %3"_s.arg(pagePath, page.origin, why);
        return nullptr;
    }
    auto face = std::make_shared<FontFace>();
    face->name = font;
    face->pointSize = pointSize;
    face->metrics = *metrics;
    face->alpha = picture.convertToFormat(QImage::Format_Alpha8);
    face->origin = dat.origin == page.origin
                       ? u"%1 in %2"_s.arg(base, dat.origin)
                       : u"%1 (%2, page %3)"_s.arg(base, dat.origin, page.origin);
    return face;
}

void loadFont(GameFiles& files, Installation& installation, const FontNeed& need) {
    GameFont font;
    font.name = need.font;
    std::vector<int> wanted;
    for (const float scale : need.scales) {
        const int size = pointSizeForScale(scale);
        if (std::find(wanted.begin(), wanted.end(), size) == wanted.end())
            wanted.push_back(size);
    }
    QString firstProblem;
    const auto tryLoad = [&](int size) {
        auto& slot = font.sizes[std::size_t(sizeIndex(size))];
        if (slot)
            return true;
        QString problem;
        for (const QString& language : {installation.language, u"english"_s}) {
            slot = loadFace(files, language, need.font, size, &problem);
            if (slot || language == u"english"_s)
                break;
            installation.problems.append(problem);
        }
        if (!slot) {
            installation.problems.append(problem);
            if (firstProblem.isEmpty())
                firstProblem = problem;
        }
        return bool(slot);
    };
    for (const int size : wanted) {
        if (tryLoad(size))
            continue;
        // A missing size is taken from another, nearest first.
        std::vector<int> others(kPointSizes.begin(), kPointSizes.end());
        std::sort(others.begin(), others.end(),
                  [&](int a, int b) { return std::abs(a - size) < std::abs(b - size); });
        for (const int other : others) {
            if (other != size && tryLoad(other))
                break;
        }
    }
    // Fill every slot from the nearest size loaded.
    for (std::size_t i = 0; i < font.sizes.size(); ++i) {
        if (font.sizes[i])
            continue;
        for (int distance = 1; distance < 3 && !font.sizes[i]; ++distance) {
            for (const int j : {int(i) - distance, int(i) + distance}) {
                if (j >= 0 && j < 3 && font.sizes[std::size_t(j)] &&
                    font.sizes[std::size_t(j)]->pointSize == kPointSizes[std::size_t(j)]) {
                    font.sizes[i] = font.sizes[std::size_t(j)];
                    break;
                }
            }
        }
    }
    const bool any = std::any_of(font.sizes.begin(), font.sizes.end(),
                                 [](const auto& face) { return bool(face); });
    if (!any && installation.failure.isEmpty())
        installation.failure = u"font %1: %2"_s.arg(need.font, firstProblem);
    if (any)
        installation.fonts.insert(need.font, std::move(font));
}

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

// The first picture a material's stages map, by the material's name.
QHash<QString, QString> materialPictures(GameFiles& files, const QSet<QString>& materials,
                                         QStringList& problems) {
    QHash<QString, QString> pictures;
    qint64 read = 0;
    for (const QString& path : files.list(u"materials"_s, u".mtr"_s)) {
        if (pictures.size() == materials.size() || read > kMaxMaterialBytesInAll)
            break;
        FileRead file = files.read(path, kMaxMaterialFileBytes);
        if (!file.data) {
            problems.append(file.problem);
            continue;
        }
        read += file.data->size();
        const QString text = QString::fromLatin1(*file.data);
        // Tokens at depth 0 name materials; inside, "map PATH" or
        // "qer_editorimage PATH" names the picture.
        int depth = 0;
        QString lastWord;
        QString current;
        static const QRegularExpression token(
            uR"re(//[^\n]*|/\*.*?\*/|\{|\}|"[^"]*"|[^\s{}"]+)re"_s,
            QRegularExpression::DotMatchesEverythingOption);
        QString previous;
        for (auto it = token.globalMatch(text); it.hasNext();) {
            const QString word = it.next().captured(0);
            if (word.startsWith(u"//"_s) || word.startsWith(u"/*"_s))
                continue;
            if (word == u"{"_s) {
                if (depth == 0)
                    current =
                        materials.contains(lastWord.toLower()) ? lastWord.toLower() : QString();
                ++depth;
            } else if (word == u"}"_s) {
                depth = std::max(0, depth - 1);
            } else if (depth == 0) {
                lastWord = word;
            } else if (!current.isEmpty() && !pictures.contains(current) &&
                       (previous.compare(u"map"_s, Qt::CaseInsensitive) == 0 ||
                        previous.compare(u"qer_editorimage"_s, Qt::CaseInsensitive) == 0) &&
                       !word.contains(u'(')) {
                QString picture = word;
                picture.remove(u'"');
                pictures.insert(current, picture);
            }
            previous = word;
        }
    }
    return pictures;
}

QImage readPicture(GameFiles& files, const QString& name, QStringList& problems) {
    QStringList candidates;
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"tga"_s || suffix == u"png"_s || suffix == u"jpg"_s) {
        candidates.append(name);
        candidates.append(name.chopped(suffix.size() + 1));
    } else {
        candidates.append(name);
    }
    for (const QString& stem : std::as_const(candidates)) {
        for (const QString& extension : {u".tga"_s, u".png"_s, u".jpg"_s, QString()}) {
            const QString path = extension.isEmpty() ? stem : stem + extension;
            if (!files.exists(path))
                continue;
            FileRead file = files.read(path, kMaxIconBytes);
            if (!file.data) {
                problems.append(file.problem);
                return {};
            }
            QString why;
            QImage picture = path.endsWith(u".tga"_s, Qt::CaseInsensitive)
                                 ? readTga(*file.data, &why)
                                 : QImage::fromData(*file.data);
            if (picture.isNull())
                problems.append(u"%1 (%2): %3"_s.arg(path, file.origin,
                                                     why.isEmpty() ? u"not a picture"_s : why));
            return picture;
        }
    }
    return {};
}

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

} // namespace

const FontFace* GameFont::face(float scale) const {
    return sizes[std::size_t(sizeIndex(pointSizeForScale(scale)))].get();
}

const FontFace* Installation::face(const QString& font, float scale) const {
    const auto found = fonts.constFind(font);
    return found == fonts.constEnd() ? nullptr : found->face(scale);
}

std::vector<FontNeed> placeFontNeeds() {
    return {{u"lowpixel"_s, {0.22f, 0.25f, 0.36f, 0.24f}}, {u"profont"_s, {0.18f}}};
}

QString fontLanguage(const QString& sysLang) {
    const QString language = sysLang.trimmed().toLower();
    if (language.isEmpty() || language == u"french"_s || language == u"german"_s ||
        language == u"spanish"_s || language == u"italian"_s)
        return u"english"_s;
    // A folder name and nothing else.
    static const QRegularExpression word(u"^[a-z0-9_]{1,32}$"_s);
    return word.match(language).hasMatch() ? language : u"english"_s;
}

QString readSysLang(const QString& q4base) {
    static const QRegularExpression line(
        uR"re(^\s*seta?\s+sys_lang\s+(?:"([^"]*)"|([^\s;"]+)))re"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QString language = u"english"_s;
    for (const QString& name : {u"Quake4Config.cfg"_s, u"autoexec.cfg"_s}) {
        const QString path = q4base + u'/' + name;
        if (!QFileInfo(path).isFile())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(file.read(kMaxConfigBytes));
        for (auto it = line.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            language = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
        }
    }
    return language;
}

std::shared_ptr<const Installation>
loadInstallation(const QString& folder, const std::vector<FontNeed>& needs, bool icons) {
    auto installation = std::make_shared<Installation>();
    installation->folder = folder;
    GameFiles files(folder);
    installation->q4base = files.q4base();
    if (!files.failure().isEmpty()) {
        installation->failure = files.failure();
        return installation;
    }
    installation->language = fontLanguage(readSysLang(files.q4base()));
    for (const FontNeed& need : needs)
        loadFont(files, *installation, need);
    if (icons)
        loadIcons(files, *installation);
    installation->problems = files.problems() + installation->problems;
    return installation;
}

} // namespace hueloom::game_fonts
