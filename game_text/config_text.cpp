#include "config_text.h"

#include "console_p.h"
#include "settings_p.h"

namespace hueloom::game_text {

namespace {

// What the settings may hold while a config is read: twice its bytes and
// a little more, which names and values copied from the text never need;
// only "$name" copying a long value again and again reaches it.
qsizetype settingsBytesFor(QByteArrayView text) {
    return 2 * text.size() + 64 * 1024;
}

} // namespace

struct ConfigReader::Private {
    explicit Private(QByteArrayView text)
        : cutter(text)
        , settings(Settings::Start::Defaults, settingsBytesFor(text))
        , current([this](QByteArrayView name) { return settings.current(name); }) {}

    CommandCutter cutter;
    Settings settings;
    const SettingValue current; // what "$name" reads
    ArgumentReading before;     // the command a "pb_" command runs again
};

ConfigReader::ConfigReader(QByteArrayView text)
    : d(std::make_unique<Private>(text)) {}

ConfigReader::~ConfigReader() = default;

void ConfigReader::declare(QByteArrayView setting) {
    d->settings.declare(setting);
}

std::optional<ConfigCommand> ConfigReader::next() {
    while (!d->cutter.atEnd() && !d->settings.full()) {
        const CommandText command = d->cutter.next();
        if (!goesToTheAntiCheat(command.command()))
            d->before = readArguments(command, d->current);
        if (d->before.arguments.isEmpty())
            continue;
        d->settings.run(d->before.arguments);
        return d->before.arguments;
    }
    return std::nullopt;
}

std::optional<QByteArray> ConfigReader::setting(QByteArrayView name) const {
    return d->settings.value(name);
}

QString ConfigReader::stopped() const {
    return d->settings.full()
               ? QStringLiteral("its settings take more room than a config of its size needs")
               : QString();
}

ConfigCommands::Iterator ConfigCommands::begin() const {
    return Iterator(m_text);
}

ConfigCommands::Iterator::Iterator(QByteArrayView text)
    : m_reader(std::make_unique<ConfigReader>(text))
    , m_command(m_reader->next()) {}

ConfigCommands::Iterator& ConfigCommands::Iterator::operator++() {
    m_command = m_reader->next();
    return *this;
}

std::optional<int> bindKeyNumber(const ConfigCommand& command) {
    // "bind KEY" alone shows the binding and binds nothing.
    if (command.size() < 3 || command.front().compare("bind", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return keyNumber(QByteArrayView(command.at(1)));
}

std::optional<QByteArray> settingIn(const ConfigCommands& commands, QByteArrayView name) {
    ConfigReader reader(commands.text());
    reader.declare(name);
    while (reader.next()) {
    }
    return reader.setting(name);
}

} // namespace hueloom::game_text
