// What a bind line does: the commands it runs when the game reads the
// config file, what the key holds afterwards, and what a press of the key
// does to the name. Only the commands that bind keys or set the name are
// followed; any other command runs unseen.

#include "console_p.h"

#include "encoded_name.h"
#include "finding_wording_p.h"
#include "key_names.h"
#include "settings_p.h"
#include "windows_1252.h"

#include <map>

namespace hueloom::game_text {

namespace {

using Arguments = QList<QByteArray>;

// Commands, settings and key names ignore the case of ASCII letters.
bool sameWord(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray joinedFrom(const Arguments& arguments, qsizetype first) {
    QByteArray text;
    for (qsizetype i = first; i < arguments.size(); ++i) {
        if (i > first)
            text.append(' ');
        text.append(arguments[i]);
    }
    return text;
}

QStringList asText(const Arguments& arguments) {
    QStringList list;
    list.reserve(arguments.size());
    for (const QByteArray& argument : arguments)
        list.append(fromWindows1252(argument));
    return list;
}

// The part of the game the line can reach: its key bindings and its
// settings, the name among them. The player's own settings are not known,
// so "$name" reads only what the line set.
class GameState {
public:
    GameState()
        : m_settings(Settings::Start::Unknown, kCommandBufferBytes * 4) {}

    // Runs one command; true when it is one that sets the name (even to
    // the name it had).
    bool run(const Arguments& args) {
        const QByteArrayView command = args.first();
        if (sameWord(command, "bind")) {
            // "bind KEY TEXT…": the key holds the rest, joined by blanks.
            // With nothing after the key it only shows the binding.
            if (args.size() >= 3) {
                if (const int key = keyNumber(QByteArrayView(args[1])); key != kNoKey)
                    m_bindings[key] = joinedFrom(args, 2);
            }
        } else if (sameWord(command, "unbind")) {
            if (args.size() == 2)
                unbind(args[1]);
        } else if (sameWord(command, "unbindall")) {
            m_bindings.clear();
        } else if (const std::optional<QByteArray> setting = m_settings.run(args)) {
            return *setting == "ui_name";
        }
        return false;
    }

    QByteArray binding(int key) const {
        const auto found = m_bindings.find(key);
        return found == m_bindings.end() ? QByteArray() : found->second;
    }

    std::optional<QByteArray> name() const { return m_settings.value("ui_name"); }

    QByteArray settingValue(QByteArrayView setting) const { return m_settings.current(setting); }

private:
    // A key by its name; with no key of that name, every key whose text is
    // the name, in any case.
    void unbind(const QByteArray& name) {
        if (const int key = keyNumber(QByteArrayView(name)); key != kNoKey) {
            m_bindings.erase(key);
            return;
        }
        std::erase_if(m_bindings,
                      [&](const auto& binding) { return sameWord(binding.second, name); });
    }

    std::map<int, QByteArray> m_bindings;
    Settings m_settings;
};

struct Typed {
    std::optional<QString> key;
    const EncodedName* name = nullptr;
};

class Simulation {
public:
    explicit Simulation(const Typed& typed)
        : m_typed(typed) {}

    BindOutcome run(QByteArray file);

private:
    void add(FindingKind kind, const QString& message) {
        m_outcome.findings.push_back({kind, -1, message});
    }
    // Reads and runs each command of the text; calls `seen` with each.
    template <typename Seen> void runText(QByteArrayView text, Seen seen) {
        runCommands(
            text, [this](QByteArrayView name) { return m_game.settingValue(name); },
            [&](QByteArrayView command, const ArgumentReading& reading) {
                m_readASetting = m_readASetting || reading.readASetting;
                m_readABackslash = m_readABackslash || reading.readABackslash;
                if (reading.arguments.isEmpty())
                    return;
                seen(ConsoleCommand{fromWindows1252(command), asText(reading.arguments)},
                     reading.arguments);
            });
    }
    std::optional<int> checkBind(const Arguments& args);

    Typed m_typed;
    GameState m_game;
    BindOutcome m_outcome;
    bool m_readASetting = false;
    bool m_readABackslash = false;
};

// The first bind command of the line: the key it binds, or nothing.
std::optional<int> Simulation::checkBind(const Arguments& args) {
    m_outcome.keyText = fromWindows1252(args[1]);
    const int key = keyNumber(QByteArrayView(args[1]));
    if (key == kNoKey) {
        add(FindingKind::InvalidKey, wording::invalidKey(m_outcome.keyText));
        return std::nullopt;
    }
    if (args.size() == 2) {
        add(FindingKind::NothingBound, wording::nothingBound(m_outcome.keyText));
        return std::nullopt;
    }
    const QString name = keyName(key);
    // Blanks around the key are skipped, so they name no other key.
    const QString given = m_typed.key.value_or(m_outcome.keyText).trimmed();
    if (QString::compare(name, given, Qt::CaseInsensitive) != 0)
        add(FindingKind::KeyNamedOtherwise, given.contains(u'\\')
                                                ? wording::keyWithBackslash(name, given)
                                                : wording::keyNamedOtherwise(name, given));
    if (key >= 'A' && key <= 'Z')
        add(FindingKind::KeyNeverSent, wording::keyNeverSent(name));
    return key;
}

BindOutcome Simulation::run(QByteArray file) {
    // The game reads the file up to a NUL and adds a line end.
    if (const qsizetype nul = file.indexOf('\0'); nul >= 0)
        file.truncate(nul);
    if (file.size() + 1 > kCommandBufferBytes) {
        add(FindingKind::BufferOverflow, wording::bufferOverflow());
        return std::move(m_outcome);
    }
    file.append('\n');

    std::optional<int> key;
    bool sawBind = false;
    runText(file, [&](ConsoleCommand command, const Arguments& args) {
        if (!sawBind && sameWord(args.first(), "bind") && args.size() >= 2) {
            sawBind = true;
            key = checkBind(args);
        } else {
            add(FindingKind::ExtraCommandOnExec,
                wording::extraCommandOnExec(command.args.join(u' ')));
        }
        m_outcome.commandsOnExec.push_back(std::move(command));
        m_game.run(args);
    });
    if (!sawBind)
        add(FindingKind::NoBind, wording::noBind());

    if (key) {
        m_outcome.boundKey = keyName(*key);
        const QByteArray binding = m_game.binding(*key);
        m_outcome.boundText = fromWindows1252(binding);
        if (binding.size() > kMaxBoundTextBytes)
            add(FindingKind::BindOverflow,
                wording::bindOverflow(binding.size(), kMaxBoundTextBytes));
        // A press hands the key's text to the console with a line end.
        if (!binding.isEmpty()) {
            runText(binding + '\n', [&](ConsoleCommand command, const Arguments& args) {
                const QString text = command.args.join(u' ');
                m_outcome.commandsOnPress.push_back(std::move(command));
                if (!m_game.run(args))
                    add(FindingKind::ExtraCommandOnPress, wording::extraCommandOnPress(text));
            });
        }
    }

    if (m_readASetting)
        add(FindingKind::SettingExpanded, wording::settingExpanded());
    if (m_readABackslash)
        add(FindingKind::Backslash, wording::backslash());
    if (const std::optional<QByteArray>& name = m_game.name()) {
        m_outcome.nameSetBytes = *name;
        m_outcome.nameSet = fromWindows1252(*name);
    }
    if (key && !m_outcome.nameSet)
        add(FindingKind::NameNotSet, wording::nameNotSet());
    if (m_typed.name && m_outcome.nameSetBytes) {
        const QByteArray& typed = m_typed.name->bytes();
        if (*m_outcome.nameSetBytes != typed.left(m_typed.name->readLength()))
            add(FindingKind::NameChanged,
                wording::nameChanged(*m_outcome.nameSet, m_typed.name->text(),
                                     typed.contains('\\')));
    }
    return std::move(m_outcome);
}

} // namespace

BindOutcome simulateBind(const QString& key, const EncodedName& name) {
    // The bind line's bytes, the name's taken as they are.
    QByteArray line = "bind " + toWindows1252(key) + " \"seta ui_name '";
    line += name.bytes();
    line += "'\"";
    return Simulation({key, &name}).run(std::move(line));
}

BindOutcome simulateBind(const QString& key, const QString& name) {
    return simulateBind(key, EncodedName(name));
}

BindOutcome simulateConfigLine(const QString& line) {
    return Simulation({}).run(toWindows1252(line));
}

} // namespace hueloom::game_text
