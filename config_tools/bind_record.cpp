#include "bind_record.h"

#include "game_text/windows_1252.h"

namespace hueloom::config_tools {

QByteArray bindRecord(const QString& text) {
    return game_text::toWindows1252(text) + kLineBreak;
}

} // namespace hueloom::config_tools
