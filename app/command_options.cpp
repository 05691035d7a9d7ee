#include "command_options_p.h"

#include <QCommandLineParser>

#include <array>
#include <optional>

namespace hueloom::app {

namespace {

// Qt's own options, which a desktop or session manager may pass to any Qt
// program (-session when it restores a session). The application objects
// take them; the jobs leave them alone.
struct ToolkitOption {
    const char16_t* name;
    bool takesValue;
};
constexpr std::array kToolkitOptions{
    ToolkitOption{u"platform", true},        ToolkitOption{u"platformpluginpath", true},
    ToolkitOption{u"platformtheme", true},   ToolkitOption{u"plugin", true},
    ToolkitOption{u"qwindowgeometry", true}, ToolkitOption{u"qwindowicon", true},
    ToolkitOption{u"qwindowtitle", true},    ToolkitOption{u"session", true},
    ToolkitOption{u"style", true},           ToolkitOption{u"stylesheet", true},
    ToolkitOption{u"display", true},         ToolkitOption{u"geometry", true},
    ToolkitOption{u"title", true},           ToolkitOption{u"name", true},
    ToolkitOption{u"qmljsdebugger", true},   ToolkitOption{u"reverse", false},
    ToolkitOption{u"widgetcount", false},    ToolkitOption{u"nograb", false},
    ToolkitOption{u"dograb", false},         ToolkitOption{u"sync", false},
    ToolkitOption{u"testability", false},
};

const ToolkitOption* toolkitOption(QStringView name) {
    for (const ToolkitOption& option : kToolkitOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

// The options the parser adds besides ours.
constexpr std::array kHelpAndVersion{u"help", u"help-all", u"h", u"?", u"version", u"v"};

// Whether name is one of ours, and whether it takes a value.
std::optional<bool> ourOptionTakesValue(QStringView name, const QList<QCommandLineOption>& ours) {
    for (const QCommandLineOption& option : ours) {
        if (option.names().contains(name))
            return !option.valueName().isEmpty();
    }
    for (const char16_t* other : kHelpAndVersion) {
        if (name == other)
            return false;
    }
    return std::nullopt;
}

} // namespace

void describe(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(
        u"Compose a colour-coded Quake 4 player name and bind it to a key.\n"
        "With no option, starts the windows. Every argument after -- is a name, even one that "
        "starts with -.\n"
        "Exit status: 0 done; 1 when --check finds a name or a key the bind cannot carry; 2 "
        "for a bad option or argument, or output that cannot be written."_s);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({options.preview, options.render, options.output, options.scale,
                       options.check, options.key, options.bind, options.gradient, options.via,
                       options.place, options.game});
}

QString helpAllText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    text += u"\nQt's own options, taken by the windows and the pictures and left alone by "
            u"the other jobs:\n"_s;
    for (const ToolkitOption& option : kToolkitOptions) {
        text += u"  -"_s + QString::fromUtf16(option.name);
        if (option.takesValue)
            text += u" VALUE"_s;
        text += u'\n';
    }
    return text;
}

QList<Argument> readArguments(const QStringList& arguments) {
    using Kind = Argument::Kind;
    const QList<QCommandLineOption> ours = Options().all();
    QList<Argument> read;
    bool onlyWords = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& text = arguments.at(i);
        if (onlyWords || !text.startsWith(u'-') || text == u"-") {
            read.append({Kind::Word, text, {}});
            continue;
        }
        if (text == u"--") {
            onlyWords = true;
            read.append({Kind::EndOfOptions, text, {}});
            continue;
        }
        const QStringView word = QStringView(text).mid(text.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = word.indexOf(u'=');
        const QString name = word.left(equals).toString();
        // The next argument is the option's value, whatever it looks like.
        const auto takeValue = [&](bool takesValue, Kind valueKind) {
            if (takesValue && equals < 0 && i + 1 < arguments.size()) {
                ++i;
                read.append({valueKind, arguments.at(i), {}});
            }
        };
        if (const std::optional<bool> takesValue = ourOptionTakesValue(name, ours)) {
            read.append({Kind::Option, text, name});
            takeValue(*takesValue, Kind::Value);
        } else if (const ToolkitOption* option = toolkitOption(name)) {
            read.append({Kind::ToolkitOption, text, name});
            takeValue(option->takesValue, Kind::ToolkitValue);
        } else {
            read.append({Kind::Unknown, text, name});
        }
    }
    return read;
}

QStringList ourArguments(const QStringList& arguments) {
    QStringList kept;
    if (!arguments.isEmpty())
        kept.append(arguments.front());
    for (const Argument& argument : readArguments(arguments)) {
        if (argument.kind != Argument::Kind::ToolkitOption &&
            argument.kind != Argument::Kind::ToolkitValue)
            kept.append(argument.text);
    }
    return kept;
}

} // namespace hueloom::app
