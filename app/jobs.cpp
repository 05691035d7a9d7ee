#include "jobs_p.h"

#include "command_line.h"
#include "game_text/console_model.h"
#include "game_text/drawn_text.h"
#include "game_text/finding_lines.h"
#include "game_text/findings.h"
#include "game_text/place_findings.h"

#include <QTextStream>

namespace hueloom::app {

using namespace Qt::StringLiterals;

int usageError(QTextStream& err, const QString& message) {
    err << "hueloom: " << message << "\nTry 'hueloom --help'.\n";
    err.flush();
    return kExitUsage;
}

int failure(QTextStream& err, const QString& message) {
    err << "hueloom: " << message << '\n';
    err.flush();
    return kExitUsage;
}

// The game binds what it reads up to a ';' or inside '"' as something else,
// and an empty key binds nothing.
std::optional<QString> keyRefusal(const QString& key) {
    if (key.trimmed().isEmpty())
        return u"The key is empty: give the key to bind, such as n or F5."_s;
    for (const QChar c : {QChar(u';'), QChar(u'"')}) {
        if (key.contains(c))
            return u"The game cannot bind the key \"%1\" as written: it holds %2."_s.arg(
                key, c == u';' ? u"“;”, which ends the command"_s
                               : u"“\"”, which ends the quoted text"_s);
    }
    return std::nullopt;
}

int checkName(const QString& name, const QString& key, QTextStream& out) {
    const int bytes = game_text::bindBytes(name);
    out << "visible characters: " << game_text::visibleLength(name) << '\n'
        << "bytes in the bind: " << bytes << " of " << game_text::kMaxNameBytesForBind << '\n';
    const game_text::EncodedName encoded(name);
    std::vector<game_text::Finding> findings = game_text::nameFindings(encoded);
    game_text::appendPlaceFindings(encoded, findings);
    QStringList said;
    for (const QString& line : game_text::findingLines(findings, said))
        out << line << '\n';
    for (const QString& line :
         game_text::findingLines(game_text::simulateBind(key, name).findings, said))
        out << line << '\n';
    out.flush();
    return game_text::breaksBind(name) || bytes > game_text::kMaxNameBytesForBind
               ? kExitNameBreaksBind
               : kExitOk;
}

} // namespace hueloom::app
