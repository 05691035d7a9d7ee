#include "command_options_p.h"

#include <QCommandLineParser>

#include <array>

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

// The toolkit option an argument names, with or without "=value".
const ToolkitOption* toolkitOption(QStringView argument, bool& valueAttached) {
    if (!argument.startsWith(u'-') || argument == u"-" || argument == u"--")
        return nullptr;
    QStringView name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    valueAttached = equals >= 0;
    name = name.left(equals);
    for (const ToolkitOption& option : kToolkitOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

} // namespace

void describe(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(
        u"Compose a colour-coded Quake 4 player name and bind it to a key.\n"
        "With no option, starts the windows."_s);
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

QStringList withoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool valueAttached = false;
        const ToolkitOption* option =
            i > 0 ? toolkitOption(arguments.at(i), valueAttached) : nullptr;
        if (!option)
            kept.append(arguments.at(i));
        else if (option->takesValue && !valueAttached)
            ++i;
    }
    return kept;
}

} // namespace hueloom::app
