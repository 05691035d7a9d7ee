// Cutting text into commands, as the console does before it reads each one.

#include "console_p.h"

#include "windows_1252.h"

namespace hueloom::game_text {

QList<QByteArrayView> commandsIn(QByteArrayView text) {
    QList<QByteArrayView> commands;
    qsizetype start = 0;
    bool insideDoubleQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '"') {
            insideDoubleQuotes = !insideDoubleQuotes;
            continue;
        }
        const bool lineEnd = byte == '\n' || byte == '\r';
        if (lineEnd || (byte == ';' && !insideDoubleQuotes)) {
            commands.append(text.sliced(start, i - start));
            start = i + 1;
            insideDoubleQuotes = false;
        }
    }
    if (start < text.size())
        commands.append(text.sliced(start));
    return commands;
}

QStringList splitCommands(const QString& text) {
    const QByteArray bytes = toWindows1252(text);
    QStringList commands;
    for (const QByteArrayView command : commandsIn(bytes))
        commands.append(fromWindows1252(command));
    return commands;
}

} // namespace hueloom::game_text
