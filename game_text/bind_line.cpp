#include "bind_line.h"

namespace hueloom::game_text {

QString bindLine(const QString& key, const QString& name) {
    return QStringLiteral("bind ") + key + QStringLiteral(" \"seta ui_name '") + name +
           QStringLiteral("'\"");
}

} // namespace hueloom::game_text
