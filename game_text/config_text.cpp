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

// How often the reading asks whether to go on.
constexpr qint64 kAskEvery = 32 * 1024;

struct ConfigReader::Private {
    Private(QByteArrayView text, KeepReading keep)
        : cutter(text)
        , settings(Settings::Start::Defaults, settingsBytesFor(text))
        , current([this](QByteArrayView name) { return settings.current(name); })
        , keepReading(std::move(keep)) {}

    // Asks whether to go on, once kAskEvery bytes have passed since the
    // last time; false once told to stop.
    bool mayGoOn() {
        const qint64 read = readBefore + cutter.position();
        if (!keepReading || halted || read < nextAsk)
            return !halted;
        halted = !keepReading(read);
        nextAsk = read + kAskEvery;
        return !halted;
    }

    CommandCutter cutter;
    Settings settings;
    const SettingValue current; // what "$name" reads
    ArgumentReading before;     // the command a "pb_" command runs again
    KeepReading keepReading;
    qint64 readBefore = 0; // the bytes of the texts before this one
    qint64 nextAsk = 0;
    bool halted = false;
    bool readASetting = false;
};

ConfigReader::ConfigReader(QByteArrayView text, KeepReading keepReading)
    : d(std::make_unique<Private>(text, std::move(keepReading))) {}

ConfigReader::~ConfigReader() = default;

void ConfigReader::declare(QByteArrayView setting) {
    d->settings.declare(setting);
}

std::optional<ConfigCommand> ConfigReader::next() {
    while (!d->cutter.atEnd() && !d->settings.full() && d->mayGoOn()) {
        const CommandText command = d->cutter.next();
        if (!goesToTheAntiCheat(command.command())) {
            d->before = readArguments(command, d->current);
            d->readASetting = d->readASetting || d->before.readASetting;
        }
        if (d->before.arguments.isEmpty())
            continue;
        d->settings.run(d->before.arguments);
        return d->before.arguments;
    }
    return std::nullopt;
}

void ConfigReader::continueWith(QByteArrayView text) {
    d->readBefore += d->cutter.position();
    d->cutter = CommandCutter(text);
    d->settings.allowMore(settingsBytesFor(text));
    // A "pb_" command at the start of the next file runs nothing again.
    d->before = {};
}

std::optional<QByteArray> ConfigReader::setting(QByteArrayView name) const {
    return d->settings.value(name);
}

bool ConfigReader::readASetting() const {
    return d->readASetting;
}

QString ConfigReader::stopped() const {
    if (d->halted)
        return QStringLiteral("the reading was stopped");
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
