#include "place_fonts.h"

#include "game_fonts/budget.h"
#include "game_fonts/installation.h"
#include "name_picture.h"
#include "stand_in_font_p.h"

#include <algorithm>

namespace hueloom::ingame_preview {

namespace {

using namespace Qt::StringLiterals;
using game_fonts::FontFace;

} // namespace

PlaceFonts::PlaceFonts()
    : m_standIns(std::make_unique<StandInCache>()) {}

PlaceFonts::~PlaceFonts() = default;

std::shared_ptr<const PlaceFonts>
PlaceFonts::fromInstallation(std::shared_ptr<const game_fonts::Installation> installation) {
    if (!installation || !installation->usable()) {
        QString reason = u"no installation"_s;
        if (installation) {
            const QString where =
                installation->q4base.isEmpty() ? installation->folder : installation->q4base;
            reason = installation->failure.startsWith(where)
                         ? installation->failure
                         : where + u": "_s + installation->failure;
        }
        return standIn(reason);
    }
    auto fonts = std::shared_ptr<PlaceFonts>(new PlaceFonts);
    fonts->m_installation = std::move(installation);
    return fonts;
}

std::shared_ptr<const PlaceFonts> PlaceFonts::standIn(const QString& reason) {
    auto fonts = std::shared_ptr<PlaceFonts>(new PlaceFonts);
    fonts->m_reason = reason;
    return fonts;
}

QString PlaceFonts::standInLine(const QString& reason) {
    // "… with Other folder…" takes no full stop after its ellipsis.
    return u"Drawn with a stand-in font: %1%2"_s.arg(
        reason, reason.endsWith(u'.') || reason.endsWith(u'…') ? QString() : u"."_s);
}

QString PlaceFonts::statusLine() const {
    if (!m_installation)
        return standInLine(m_reason);
    QString line = u"Drawn in the game's own fonts from %1 (%2)."_s.arg(m_installation->q4base,
                                                                        m_installation->language);
    // A font that failed stands in on its own; the others are the game's.
    QStringList fonts = m_installation->fontProblems.keys();
    fonts.sort();
    for (const QString& font : std::as_const(fonts))
        line += u" %1 with a stand-in: %2."_s.arg(font, m_installation->fontProblems.value(font));
    if (m_installation->consoleCharacters.isNull())
        line += u" The console with a stand-in: gfx/2d/bigchars not found."_s;
    // What else went wrong, said once: the first, and how many more.
    QStringList left = problems();
    left.removeIf([this](const QString& problem) {
        return std::find(m_installation->fontProblems.cbegin(), m_installation->fontProblems.cend(),
                         problem) != m_installation->fontProblems.cend();
    });
    if (!left.isEmpty()) {
        line += u" Left out: %1."_s.arg(left.front());
        if (left.size() > 1)
            line += u" And %1 more."_s.arg(left.size() - 1);
    }
    return line;
}

QStringList PlaceFonts::problems() const {
    return m_installation ? m_installation->problems : QStringList();
}

const FontFace& PlaceFonts::face(const QString& font, float scale) const {
    if (m_installation) {
        if (const FontFace* face = m_installation->face(font, scale))
            return *face;
    }
    const int size = game_fonts::pointSizeForScale(
        scale, m_installation ? m_installation->limits : game_fonts::SizeLimits{});
    if (font == u"profont"_s)
        return m_standIns->face(u"DejaVu Sans Mono"_s, size, false);
    return m_standIns->face(NamePicture::gameFont().family(), size, true);
}

QImage PlaceFonts::consoleCharacters() const {
    if (m_installation && !m_installation->consoleCharacters.isNull())
        return m_installation->consoleCharacters;
    return m_standIns->consoleCharacters();
}

bool PlaceFonts::drawsIcon(const QString& code) const {
    if (m_installation)
        return m_installation->definesIcon(code);
    return game_fonts::shippedIcon(code) != nullptr;
}

QSize PlaceFonts::iconSize(const QString& code) const {
    if (!drawsIcon(code))
        return {};
    if (m_installation) {
        const QImage picture = m_installation->icons.value(code);
        if (!picture.isNull())
            return picture.size();
    }
    // The stand-in's: the game's picture's size, or square for one the
    // game's files do not have (a mod's icon whose picture is not read).
    const game_fonts::ShippedIcon* shipped = game_fonts::shippedIcon(code);
    return shipped ? shipped->size : QSize(1, 1);
}

game_fonts::IconColour PlaceFonts::iconColour(const QString& code) const {
    if (m_installation)
        return m_installation->iconColour(code);
    const game_fonts::ShippedIcon* shipped = game_fonts::shippedIcon(code);
    return shipped ? shipped->colour : game_fonts::IconColour::ofText();
}

QImage PlaceFonts::icon(const QString& code, int height) const {
    if (!drawsIcon(code) || height <= 0)
        return {};
    if (m_installation) {
        const QImage picture = m_installation->icons.value(code);
        if (!picture.isNull())
            return picture;
    }
    // The stand-in is drawn at most as tall as the canvas and stretched
    // beyond: a font's W can claim any height.
    return m_standIns->icon(code, std::min(height, game_fonts::budget::kIconCanvasSide));
}

} // namespace hueloom::ingame_preview
