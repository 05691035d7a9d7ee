// The player's settings the drawing depends on, read from the configs as
// the game's console reads them: the language and the font-size limits.

#include "installation_p.h"

#include "game_text/config_text.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <vector>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;
using budget::kConfigBytes;

struct Found {
    std::optional<QByteArray> sysLang;
    std::optional<QByteArray> small;
    std::optional<QByteArray> medium;
};

// What the configs leave the three settings, read in the order the game
// runs them through one reading, so that each file goes on from the
// settings the earlier ones left ("$name", a change of case only, a reset);
// and whether any of them read a setting's value.
std::pair<Found, bool> settingsAfter(const std::vector<QByteArrayView>& configs,
                                     const ReadCheck& check) {
    Found found;
    if (configs.empty())
        return {found, false};
    game_text::ConfigReader reader(configs.front(), check);
    const std::array settings{std::pair{&found.sysLang, "sys_lang"},
                              std::pair{&found.small, "gui_smallFontLimit"},
                              std::pair{&found.medium, "gui_mediumFontLimit"}};
    for (const auto& [value, name] : settings)
        reader.declare(name);
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (i > 0)
            reader.continueWith(configs[i]);
        while (reader.next()) {
        }
    }
    for (const auto& [value, name] : settings)
        *value = reader.setting(name);
    return {found, reader.readASetting()};
}

// A limit as the game reads a number from a setting: what parses, else 0.
float limitOf(const std::optional<QByteArray>& text, float unset) {
    if (!text)
        return unset;
    bool ok = false;
    const float value = text->trimmed().toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

PlayerSettings settingsOf(const Found& found) {
    PlayerSettings settings;
    if (found.sysLang)
        settings.sysLang = QString::fromLatin1(*found.sysLang);
    settings.limits.small = limitOf(found.small, settings.limits.small);
    settings.limits.medium = limitOf(found.medium, settings.limits.medium);
    return settings;
}

} // namespace

PlayerSettings readPlayerSettings(GameFiles& files) {
    detail::LoadBudget budget({});
    return detail::readPlayerSettings(files, budget);
}

PlayerSettings detail::readPlayerSettings(GameFiles& files, LoadBudget& budget) {
    // The game runs default.cfg (in its archives), then the player's own
    // two beside them, loose files only, read as every other file of the
    // load is.
    std::vector<QByteArray> texts;
    for (const QString& name : {u"Quake4Config.cfg"_s, u"autoexec.cfg"_s}) {
        if (FileRead file = budget.read(files, name, kConfigBytes, true); file.data)
            texts.push_back(std::move(*file.data));
    }
    // default.cfg changes nothing the player's own set without reading a
    // setting ("$name"): a change of letter case alone means nothing to a
    // language or a number, and a reset goes back to the game's default, not
    // to default.cfg's. So it is read only where it can matter, and a usual
    // installation opens no more archives for it than its fonts need.
    const auto [found, readASetting] = settingsAfter({texts.begin(), texts.end()}, budget.check());
    if (found.sysLang && found.small && found.medium && !readASetting)
        return settingsOf(found);
    if (const QString path = u"default.cfg"_s; files.exists(path)) {
        if (FileRead file = budget.read(files, path, kConfigBytes); file.data)
            texts.insert(texts.begin(), std::move(*file.data));
    }
    return settingsOf(settingsAfter({texts.begin(), texts.end()}, budget.check()).first);
}

PlayerSettings settingsFromConfigs(const std::vector<QByteArray>& configs) {
    return settingsOf(settingsAfter({configs.begin(), configs.end()}, {}).first);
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

} // namespace hueloom::game_fonts
