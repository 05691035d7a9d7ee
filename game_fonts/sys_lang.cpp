// The player's language setting, and the fonts' folder it picks.

#include "installation_p.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace hueloom::game_fonts {

namespace {
using namespace Qt::StringLiterals;
using detail::kMaxConfigBytes;
} // namespace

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

} // namespace hueloom::game_fonts
