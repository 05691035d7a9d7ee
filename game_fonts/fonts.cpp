// The fonts: each size's .fontdat and page, in the player's language or
// english, and a missing size taken from another.

#include "installation_p.h"

#include "tga.h"

#include <algorithm>
#include <cmath>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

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

} // namespace

int sizeIndex(int pointSize) {
    const auto found = std::find(kPointSizes.begin(), kPointSizes.end(), pointSize);
    return int(found - kPointSizes.begin());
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

} // namespace hueloom::game_fonts::detail
