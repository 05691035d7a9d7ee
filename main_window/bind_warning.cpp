#include "bind_warning.h"

#include "game_text/console_model.h"
#include "game_text/encoded_name.h"
#include "game_text/findings.h"

#include <QStringList>

namespace hueloom::main_window {

namespace {

using game_text::FindingKind;

QString quoted(const QString& text) {
    return QStringLiteral("“%1”").arg(text);
}

// "seta ui_name …" and its kin: the command the bind means to run.
bool setsTheName(const QStringList& args) {
    return args.size() >= 2 && args[0].startsWith(u"set", Qt::CaseInsensitive) &&
           args[1].compare(u"ui_name", Qt::CaseInsensitive) == 0;
}

// The commands a key press runs besides the one that sets the name, as
// the console reads them (an unclosed quote, say, dropped).
QStringList extraCommands(const game_text::BindOutcome& outcome) {
    QStringList extra;
    for (const game_text::ConsoleCommand& command : outcome.commandsOnPress) {
        if (!command.args.isEmpty() && !setsTheName(command.args))
            extra.append(quoted(command.args.join(u' ')));
    }
    return extra;
}

// What the key press does to the name, in one sentence; empty when it sets
// the name typed and nothing else.
QString nameSentence(const game_text::BindOutcome& outcome, const QString& name) {
    const QStringList extra = extraCommands(outcome);
    const bool nameKept = outcome.nameSet == name;
    if (nameKept && extra.isEmpty())
        return {};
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
    return sentence + u'.';
}

// The characters of the name the game's code page lacks, each once, in
// order: the bind carries "?" for each, so the game never gets them.
QString lackingSentence(const game_text::EncodedName& name) {
    QStringList lacking;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) != '?')
            continue;
        const QString character = name.sourceText(i, i + 1).toString();
        if (character == u"?")
            continue;
        if (const QString named = game_text::characterName(character); !lacking.contains(named))
            lacking.append(named);
    }
    if (lacking.isEmpty())
        return {};
    const QString last = lacking.takeLast();
    const QString listed = lacking.isEmpty()
                               ? last
                               : lacking.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    return QStringLiteral("The game has no %1: the bind writes “?” for %2.")
        .arg(listed, lacking.isEmpty() ? QStringLiteral("it") : QStringLiteral("each"));
}

} // namespace

std::optional<QString> bindWarning(const QString& key, const game_text::EncodedName& encoded) {
    const QString& name = encoded.text();
    const game_text::BindOutcome outcome = game_text::simulateBind(key, encoded);
    QStringList sentences;
    if (const QString sentence = nameSentence(outcome, name); !sentence.isEmpty())
        sentences.append(sentence);
    if (const QString sentence = lackingSentence(encoded); !sentence.isEmpty())
        sentences.append(sentence);
    // The rest in the model's own words: the key, the limits of the bind.
    for (const game_text::Finding& finding : outcome.findings) {
        if (finding.kind != FindingKind::NameChanged && finding.kind != FindingKind::NameNotSet &&
            finding.kind != FindingKind::ExtraCommandOnPress)
            sentences.append(finding.message);
    }
    if (sentences.isEmpty())
        return std::nullopt;
    return sentences.join(u' ');
}

} // namespace hueloom::main_window
