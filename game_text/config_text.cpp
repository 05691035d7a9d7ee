#include "config_text.h"

#include "console_p.h"

namespace hueloom::game_text {

std::vector<std::vector<QByteArray>> configCommands(QByteArrayView text) {
    std::vector<std::vector<QByteArray>> commands;
    const SettingValue unknown = [](QByteArrayView) { return QByteArray(); };
    for (const QByteArrayView command : commandsIn(text)) {
        const ArgumentReading reading = readArguments(command, unknown);
        if (!reading.arguments.isEmpty())
            commands.emplace_back(reading.arguments.begin(), reading.arguments.end());
    }
    return commands;
}

std::optional<QByteArray> settingIn(const std::vector<std::vector<QByteArray>>& commands,
                                    QByteArrayView name) {
    std::optional<QByteArray> value;
    for (const std::vector<QByteArray>& arguments : commands) {
        if (arguments.size() < 3)
            continue;
        const QByteArray command = arguments[0].toLower();
        if (command != "set" && command != "seta" && command != "sets" && command != "setu")
            continue;
        if (arguments[1].compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray joined = arguments[2];
        for (std::size_t i = 3; i < arguments.size(); ++i)
            joined += ' ' + arguments[i];
        value = joined;
    }
    return value;
}

} // namespace hueloom::game_text
