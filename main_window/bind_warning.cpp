#include "bind_warning.h"

#include "game_text/console_model.h"

#include <QStringList>

namespace hueloom::main_window {

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The commands a key press runs besides the one that sets the name, as
// the console reads them (an unclosed quote, say, dropped).
QStringList extraCommands(const game_text::BindOutcome& outcome) {
    QStringList extra;
    for (std::size_t i = 1; i < outcome.commandsOnPress.size(); ++i) {
        const QStringList& args = outcome.commandsOnPress[i].args;
        if (!args.isEmpty())
            extra.append(quoted(args.join(u' ')));
    }
    return extra;
}

} // namespace

std::optional<QString> bindWarning(const QString& key, const QString& name) {
    const game_text::BindOutcome outcome = game_text::simulateBind(key, name);
    if (!outcome.boundKey) {
        const QString what = key.trimmed().isEmpty()
                                 ? QStringLiteral("the key box holds no key name")
                                 : QStringLiteral("the game has no key called %1").arg(quoted(key));
        return QStringLiteral("In the game this bind sets no key, so it never sets your name: "
                              "%1.")
            .arg(what);
    }

    const QStringList extra = extraCommands(outcome);
    const bool nameKept = outcome.nameSet == name;
    if (nameKept && extra.isEmpty())
        return std::nullopt;

    QString sentence;
    if (nameKept)
        sentence = QStringLiteral("In the game this bind sets your name as typed but also");
    else if (outcome.nameSet && outcome.nameSet->isEmpty())
        sentence = QStringLiteral("In the game this bind sets an empty name");
    else if (outcome.nameSet)
        sentence = QStringLiteral("In the game this bind sets your name to %1")
                       .arg(quoted(*outcome.nameSet));
    else
        sentence = QStringLiteral("In the game this bind does not set your name");
    if (!extra.isEmpty()) {
        sentence += nameKept ? QStringLiteral(" runs ") : QStringLiteral(" and runs ");
        sentence +=
            extra.join(QStringLiteral(" and ")) +
            (extra.size() == 1 ? QStringLiteral(" as a command") : QStringLiteral(" as commands"));
    }
    sentence += u'.';
    if (outcome.boundKey->compare(key, Qt::CaseInsensitive) != 0)
        sentence += QStringLiteral(" It binds the key %1.").arg(quoted(*outcome.boundKey));
    return sentence;
}

} // namespace hueloom::main_window
