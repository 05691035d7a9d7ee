// The fonts: each size's .fontdat and page, in the player's language or
// english, and a missing size taken from another.

#include "installation_p.h"

#include "tga.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hueloom::game_fonts::detail {

namespace {

using namespace Qt::StringLiterals;

// The first glyph taller or wider on the canvas than a glyph may be at the
// text scale, or -1.
int oversizedGlyph(const FontMetrics& metrics, float scale) {
    const float unit = scale * 48.0f / metrics.pointSize;
    for (int byte = 0; byte < 256; ++byte) {
        const Glyph& glyph = metrics.glyphs[std::size_t(byte)];
        if (std::max(glyph.width, glyph.height) * unit > float(budget::kGlyphCanvasSide))
            return byte;
    }
    return -1;
}

// The page's alpha channel, a row at a time, the load's check asked as it
// goes; null when told to stop.
QImage alphaOf(const QImage& page, const ReadCheck& check) {
    QImage alpha(page.size(), QImage::Format_Alpha8);
    ReadPace pace(&check);
    const int width = page.width();
    const int height = page.height();
    for (int y = 0; y < height; ++y) {
        if (!pace.at(qint64(y) * width * 4))
            return {};
        const auto* from = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        uchar* to = alpha.scanLine(y);
        for (int x = 0; x < width; ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    return alpha;
}

// One size of a font, or the reason it could not be read. The largest
// text scale it is drawn at bounds its glyphs on the canvas.
std::shared_ptr<const FontFace> loadFace(GameFiles& files, LoadBudget& budget,
                                         const QString& language, const QString& font,
                                         int pointSize, float largestScale, QString* problem) {
    const QString base = u"fonts/%1/%2_%3"_s.arg(language, font).arg(pointSize);
    const QString datPath = base + u".fontdat"_s;
    if (!files.exists(datPath)) {
        // An archive that could not be read may have held it.
        *problem = files.problems().isEmpty()
                       ? u"%1: in no archive and not a loose file"_s.arg(datPath)
                       : u"%1: in no archive that could be read and not a loose file (%2)"_s.arg(
                             datPath, files.problems().join(u"; "_s));
        return nullptr;
    }
    FileRead dat = budget.read(files, datPath, kFontdatBytes);
    if (!dat.data) {
        // The only way a file claims more than a font's length.
        *problem = dat.tooLarge && !dat.problem.contains(u"in all"_s)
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
    if (const int byte = oversizedGlyph(*metrics, largestScale); byte >= 0) {
        const Glyph& glyph = metrics->glyphs[std::size_t(byte)];
        *problem =
            u"%1 (%2): glyph %3 is %4 × %5 canvas pixels at text scale %6, more than the %7 a "
            "glyph may have"_s.arg(datPath, dat.origin)
                .arg(byte)
                .arg(std::ceil(glyph.width * largestScale * 48 / metrics->pointSize))
                .arg(std::ceil(glyph.height * largestScale * 48 / metrics->pointSize))
                .arg(double(largestScale), 0, 'g', 3)
                .arg(budget::kGlyphCanvasSide);
        return nullptr;
    }
    const QString pagePath = base + u".tga"_s;
    FileRead page = budget.read(files, pagePath, budget::kPageBytes);
    if (!page.data) {
        *problem = page.problem;
        return nullptr;
    }
    const QImage picture =
        decodePicture(budget, u"%1 (%2)"_s.arg(pagePath, page.origin), *page.data, true, problem);
    if (picture.isNull())
        return nullptr;
    QImage alpha = alphaOf(picture, budget.check());
    if (alpha.isNull()) {
        QString why;
        budget.over(&why);
        *problem = u"%1 (%2): %3"_s.arg(pagePath, page.origin, why);
        return nullptr;
    }
    auto face = std::make_shared<FontFace>();
    face->name = font;
    face->pointSize = pointSize;
    face->metrics = *metrics;
    face->alpha = std::move(alpha);
    face->origin = dat.origin == page.origin
                       ? u"%1 in %2"_s.arg(base, dat.origin)
                       : u"%1 (%2, page %3)"_s.arg(base, dat.origin, page.origin);
    return face;
}

// The sizes that stand in for a missing one, in the order tried: the
// 48-point files for 24, else the nearest.
std::array<int, 2> standInsFor(int pointSize) {
    switch (pointSize) {
    case 12:
        return {24, 48};
    case 24:
        return {48, 12};
    default:
        return {24, 12};
    }
}

} // namespace

int sizeIndex(int pointSize) {
    const auto found = std::find(kPointSizes.begin(), kPointSizes.end(), pointSize);
    return int(found - kPointSizes.begin());
}

void loadFont(GameFiles& files, LoadBudget& budget, Installation& installation,
              const FontNeed& need) {
    GameFont font;
    font.name = need.font;
    std::vector<int> wanted;
    for (const float scale : need.scales) {
        const int size = pointSizeForScale(scale, installation.limits);
        if (std::find(wanted.begin(), wanted.end(), size) == wanted.end())
            wanted.push_back(size);
    }
    const float largestScale =
        need.scales.empty() ? 1.0f : *std::max_element(need.scales.begin(), need.scales.end());
    QString firstProblem;
    const auto tryLoad = [&](int size) {
        auto& slot = font.sizes[std::size_t(sizeIndex(size))];
        if (slot)
            return true;
        QString problem;
        for (const QString& language : {installation.language, u"english"_s}) {
            slot = loadFace(files, budget, language, need.font, size, largestScale, &problem);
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
        for (const int other : standInsFor(size)) {
            if (tryLoad(other))
                break;
        }
    }
    // Fill every slot from a size loaded as itself, in the same order.
    for (const int size : kPointSizes) {
        auto& slot = font.sizes[std::size_t(sizeIndex(size))];
        for (const int other : standInsFor(size)) {
            const auto& from = font.sizes[std::size_t(sizeIndex(other))];
            if (!slot && from && from->pointSize == other)
                slot = from;
        }
    }
    const bool any = std::any_of(font.sizes.begin(), font.sizes.end(),
                                 [](const auto& face) { return bool(face); });
    if (any)
        installation.fonts.insert(need.font, std::move(font));
    else
        installation.fontProblems.insert(need.font, firstProblem);
}

} // namespace hueloom::game_fonts::detail
