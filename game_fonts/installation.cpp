#include "installation.h"

#include "installation_p.h"

namespace hueloom::game_fonts {

namespace {
using namespace Qt::StringLiterals;
} // namespace

const FontFace* GameFont::face(float scale, SizeLimits limits) const {
    return sizes[std::size_t(detail::sizeIndex(pointSizeForScale(scale, limits)))].get();
}

const FontFace* Installation::face(const QString& font, float scale) const {
    const auto found = fonts.constFind(font);
    return found == fonts.constEnd() ? nullptr : found->face(scale, limits);
}

std::vector<FontNeed> placeFontNeeds() {
    return {{u"lowpixel"_s, {0.22f, 0.25f, 0.36f, 0.24f}}, {u"profont"_s, {0.18f}}};
}

std::shared_ptr<const Installation> loadInstallation(const QString& folder,
                                                     const std::vector<FontNeed>& needs, bool icons,
                                                     LoadClock clock, std::stop_token stop) {
    detail::LoadBudget budget(std::move(clock), std::move(stop));
    GameFiles files(folder, budget.check());
    return detail::load(folder, files, budget, needs, icons);
}

std::shared_ptr<const Installation> detail::load(const QString& folder, GameFiles& files,
                                                 LoadBudget& budget,
                                                 const std::vector<FontNeed>& needs, bool icons) {
    auto installation = std::make_shared<Installation>();
    installation->folder = folder;
    installation->q4base = files.q4base();
    if (!files.failure().isEmpty()) {
        installation->failure = files.failure();
        return installation;
    }
    const PlayerSettings settings = detail::readPlayerSettings(files, budget);
    installation->language = fontLanguage(settings.sysLang);
    installation->limits = settings.limits;
    for (const FontNeed& need : needs)
        detail::loadFont(files, budget, *installation, need);
    // Each font stands in on its own; only with none can nothing be drawn.
    if (installation->fonts.isEmpty() && !needs.empty())
        installation->failure = u"font %1: %2"_s.arg(
            needs.front().font, installation->fontProblems.value(needs.front().font));
    if (icons && !budget.stopped())
        detail::loadIcons(files, budget, *installation);
    installation->problems = files.problems() + installation->problems;
    if (budget.ended())
        installation->problems.append(budget.endLine());
    // What a stopped load read is not the installation: nothing of it is
    // to be drawn with.
    if (budget.stopped())
        installation->failure = u"the load was stopped"_s;
    installation->spent = budget.spent();
    return installation;
}

} // namespace hueloom::game_fonts
