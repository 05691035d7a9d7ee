#include "finding_lines.h"

#include <QHash>

namespace hueloom::game_text {

QStringList findingLines(const std::vector<Finding>& findings, QStringList& said) {
    QStringList lines;
    QHash<QString, int> times;
    for (const Finding& finding : findings) {
        if (said.contains(finding.message))
            continue;
        if (times[finding.message]++ == 0)
            lines.append(finding.message);
    }
    said.append(lines);
    for (QString& line : lines) {
        if (const int count = times.value(line); count > 1)
            line += QStringLiteral(" This applies at %1 places in the name.").arg(count);
    }
    return lines;
}

} // namespace hueloom::game_text
