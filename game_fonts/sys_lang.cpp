// The player's settings the drawing depends on, read from the configs as
// the game's console reads them: the language and the font-size limits.

#include "installation_p.h"

#include "game_text/config_text.h"

#include <QRegularExpression>

#include <cmath>

namespace hueloom::game_fonts {

namespace {

using namespace Qt::StringLiterals;
using budget::kConfigBytes;

struct Found {
    std::optional<QByteArray> sysLang;
    std::optional<QByteArray> small;
    std::optional<QByteArray> medium;

    void take(QByteArrayView text) {
        const auto commands = game_text::configCommands(text);
        for (auto [value, name] :
             {std::pair{&sysLang, "sys_lang"}, std::pair{&small, "gui_smallFontLimit"},
              std::pair{&medium, "gui_mediumFontLimit"}}) {
            if (auto set = game_text::settingIn(commands, name))
                *value = std::move(set);
        }
    }
    bool complete() const { return sysLang && small && medium; }
};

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
    // The later files win; default.cfg sits in the archives, and is looked
    // for only when the player's own files leave a setting unset, so that a
    // usual installation opens no archive for it.
    Found later;
    // The player's own, beside the archives: loose files only, read as
    // every other file of the load is.
    for (const QString& name : {u"Quake4Config.cfg"_s, u"autoexec.cfg"_s}) {
        if (const FileRead file = budget.read(files, name, kConfigBytes, true); file.data)
            later.take(*file.data);
    }
    Found found;
    if (!later.complete()) {
        const QString path = u"default.cfg"_s;
        if (files.exists(path)) {
            const FileRead file = budget.read(files, path, kConfigBytes);
            if (file.data)
                found.take(*file.data);
        }
    }
    for (auto [value, over] :
         {std::pair{&found.sysLang, &later.sysLang}, std::pair{&found.small, &later.small},
          std::pair{&found.medium, &later.medium}}) {
        if (*over)
            *value = *over;
    }
    return settingsOf(found);
}

PlayerSettings settingsFromConfigs(const std::vector<QByteArray>& configs) {
    Found found;
    for (const QByteArray& text : configs)
        found.take(text);
    return settingsOf(found);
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
