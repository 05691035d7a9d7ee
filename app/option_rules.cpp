#include "option_rules_p.h"

#include "command_options_p.h"

#include <array>

namespace hueloom::app {

namespace {

using namespace Qt::StringLiterals;

// The options that belong to a job, or to the windows (no job).
struct Belonging {
    const char16_t* option;
    std::array<const char16_t*, 2> jobs;
    const char16_t* purpose;
};
constexpr std::array kBelongings{
    Belonging{u"output", {u"render"}, u"it is for --render"},
    Belonging{u"scale", {u"render"}, u"it is for --render"},
    Belonging{u"place", {u"render"}, u"it is for --render"},
    Belonging{u"game", {u"render", u""}, u"it is for --render and the windows"},
    Belonging{u"key", {u"check"}, u"it is for --check"},
    Belonging{u"via", {u"gradient"}, u"it is for --gradient"},
    Belonging{u"preview", {u""}, u"it is for starting the windows"},
};

// The options are written as two dashes and a word of letters, digits and
// dashes; anything else where an option stands ("-Vex", "-=Vex=-",
// "--^1Vex") is more likely a name than a mistyped option.
bool looksLikeAName(const Argument& argument) {
    if (argument.name.isEmpty() || !argument.text.startsWith(u"--"))
        return true;
    for (const QChar c : argument.name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-')
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> unknownOption(const QList<Argument>& arguments) {
    for (const Argument& argument : arguments) {
        if (argument.kind != Argument::Kind::Unknown)
            continue;
        QString message = u"Unknown option \"%1\"."_s.arg(argument.text);
        if (looksLikeAName(argument))
            message += u" If it is a name, put -- before it: nothing after -- is read as an "
                       u"option."_s;
        return message;
    }
    return std::nullopt;
}

std::optional<QString> repeatedOption(const QStringList& optionNames) {
    for (qsizetype i = 0; i < optionNames.size(); ++i) {
        if (optionNames.indexOf(optionNames.at(i), i + 1) > i)
            return u"--%1 is given more than once; give it once."_s.arg(optionNames.at(i));
    }
    return std::nullopt;
}

std::optional<QString> optionBesideJob(const QStringList& optionNames, const QString& job) {
    for (const QString& name : optionNames) {
        for (const Belonging& belonging : kBelongings) {
            if (name != belonging.option)
                continue;
            bool belongs = false;
            for (const char16_t* owner : belonging.jobs)
                belongs = belongs || (owner && job == owner);
            if (!belongs)
                return u"--%1 does not go with --%2: %3."_s.arg(name, job, belonging.purpose);
        }
    }
    return std::nullopt;
}

} // namespace hueloom::app
