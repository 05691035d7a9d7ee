#include "config_text.h"

#include "console_p.h"

namespace hueloom::game_text {

QList<ConfigCommand> configCommands(QByteArrayView text) {
    QList<ConfigCommand> commands;
    const SettingValue unknown = [](QByteArrayView) { return QByteArray(); };
    for (const QByteArrayView command : commandsIn(text)) {
        ArgumentReading reading = readArguments(command, unknown);
        if (!reading.arguments.isEmpty())
            commands.append(std::move(reading.arguments));
    }
    return commands;
}

std::optional<int> bindKeyNumber(const ConfigCommand& command) {
    // "bind KEY" alone shows the binding and binds nothing.
    if (command.size() < 3 || command.front().compare("bind", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return keyNumber(QByteArrayView(command.at(1)));
}

std::optional<QByteArray> settingIn(const QList<ConfigCommand>& commands, QByteArrayView name) {
    std::optional<QByteArray> value;
    for (const ConfigCommand& arguments : commands) {
        if (arguments.size() < 3)
            continue;
        const QByteArray command = arguments.front().toLower();
        if (command != "set" && command != "seta" && command != "sets" && command != "setu")
            continue;
        if (arguments.at(1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray joined = arguments.at(2);
        for (qsizetype i = 3; i < arguments.size(); ++i)
            joined += ' ' + arguments.at(i);
        value = joined;
    }
    return value;
}

} // namespace hueloom::game_text
