#include "jobs_p.h"

#include "command_line.h"
#include "game_text/bind_line.h"
#include "game_text/console_model.h"
#include "game_text/drawn_text.h"
#include "game_text/finding_lines.h"
#include "game_text/findings.h"
#include "game_text/place_findings.h"

#include <QTextStream>

#include <algorithm>
#include <array>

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
    return game_text::breaksBind(name) || game_text::keyBreaksBind(key) ||
                   bytes > game_text::kMaxNameBytesForBind
               ? kExitNameBreaksBind
               : kExitOk;
}

int printBind(const QString& key, const QString& name, QTextStream& out, QTextStream& err) {
    out << game_text::bindLine(key, name) << '\n';
    out.flush();
    // What the game does when it reads the line from the config: the key it
    // binds, or that it binds none. What the key then does to the name is
    // --check's.
    static constexpr std::array kAboutTheLine{
        game_text::FindingKind::InvalidKey,     game_text::FindingKind::NothingBound,
        game_text::FindingKind::NoBind,         game_text::FindingKind::KeyNamedOtherwise,
        game_text::FindingKind::KeyNeverSent,   game_text::FindingKind::ExtraCommandOnExec,
        game_text::FindingKind::BufferOverflow,
    };
    std::vector<game_text::Finding> aboutTheLine;
    for (const game_text::Finding& finding : game_text::simulateBind(key, name).findings) {
        if (std::find(kAboutTheLine.begin(), kAboutTheLine.end(), finding.kind) !=
            kAboutTheLine.end())
            aboutTheLine.push_back(finding);
    }
    QStringList said;
    for (const QString& line : game_text::findingLines(aboutTheLine, said))
        err << "hueloom: " << line << '\n';
    err.flush();
    return kExitOk;
}

} // namespace hueloom::app
