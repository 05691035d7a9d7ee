// Cutting text into commands, as the console does before it reads each one,
// and running them one after the other.

#include "console_p.h"

#include "windows_1252.h"

namespace hueloom::game_text {

qsizetype CommandCutter::endOf(qsizetype start) const {
    bool insideDoubleQuotes = false;
    for (qsizetype i = start; i < m_text.size(); ++i) {
        const char byte = m_text[i];
        if (byte == '"')
            insideDoubleQuotes = !insideDoubleQuotes;
        else if (byte == '\n' || byte == '\r' || (byte == ';' && !insideDoubleQuotes))
            return i;
    }
    return m_text.size();
}

CommandText CommandCutter::next() {
    const qsizetype start = m_start;
    const qsizetype end = m_end >= 0 ? m_end : endOf(start);
    // The next command is found now, once: the reading may run on into it.
    const qsizetype nextStart = end + 1;
    const qsizetype nextEnd = nextStart < m_text.size() ? endOf(nextStart) : m_text.size();
    m_start = nextStart;
    m_end = nextEnd;
    return {m_text.sliced(start, nextEnd - start), end - start};
}

bool goesToTheAntiCheat(QByteArrayView command) {
    return command.startsWith("pb_");
}

void runCommands(QByteArrayView text, const SettingValue& settingValue,
                 const std::function<void(QByteArrayView command, const ArgumentReading&)>& run) {
    CommandCutter cutter(text);
    ArgumentReading before;
    while (!cutter.atEnd()) {
        const CommandText command = cutter.next();
        if (goesToTheAntiCheat(command.command())) {
            run(command.command(), before);
            continue;
        }
        before = readArguments(command, settingValue);
        run(command.command(), before);
    }
}

QStringList splitCommands(const QString& text) {
    const QByteArray bytes = toWindows1252(text);
    QStringList commands;
    for (CommandCutter cutter(bytes); !cutter.atEnd();)
        commands.append(fromWindows1252(cutter.next().command()));
    return commands;
}

} // namespace hueloom::game_text
