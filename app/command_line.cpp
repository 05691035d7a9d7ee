#include "command_line.h"

#include "command_options_p.h"
#include "game_text/gradient.h"
#include "jobs_p.h"
#include "option_rules_p.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace hueloom::app {

namespace {

using namespace Qt::StringLiterals;

// --help and --version are answered before the jobs are counted.
constexpr std::array kJobOptions{u"render", u"check", u"bind", u"gradient"};

} // namespace

namespace {

// The names of the options standing as options, in order.
QStringList optionNames(const QList<Argument>& arguments) {
    QStringList names;
    for (const Argument& argument : arguments) {
        if (argument.kind == Argument::Kind::Option)
            names.append(argument.name);
    }
    return names;
}

} // namespace

Need needOf(const QStringList& rawArguments) {
    using Kind = Argument::Kind;
    const QList<Argument> arguments = readArguments(rawArguments);
    Need need = Need::Windows;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const Argument& argument = arguments.at(i);
        if (argument.kind == Kind::ToolkitOption || argument.kind == Kind::ToolkitValue ||
            argument.kind == Kind::Value)
            continue;
        if (argument.kind == Kind::Option) {
            if (argument.name == u"render")
                return Need::Drawing;
            const bool valueGiven = argument.text.contains(u'=');
            if (argument.name == u"preview" && !valueGiven)
                continue;
            // The installation the preview draws with, and its value.
            if (argument.name == u"game" &&
                (valueGiven ||
                 (i + 1 < arguments.size() && arguments.at(i + 1).kind == Kind::Value)))
                continue;
        }
        // A job, or something to complain about without opening a window.
        need = Need::Text;
    }
    // Each at most once: a repeated one is reported without a window.
    if (need == Need::Windows && optionNames(arguments).removeDuplicates() > 0)
        return Need::Text;
    return need;
}

bool previewAsked(const QStringList& arguments) {
    return optionNames(readArguments(arguments)).contains(u"preview"_s);
}

QString gameFolderAsked(const QStringList& rawArguments) {
    const QList<Argument> arguments = readArguments(rawArguments);
    QString folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const Argument& argument = arguments.at(i);
        if (argument.kind != Argument::Kind::Option || argument.name != u"game")
            continue;
        const qsizetype equals = argument.text.indexOf(u'=');
        if (equals >= 0)
            folder = argument.text.mid(equals + 1);
        else if (i + 1 < arguments.size() && arguments.at(i + 1).kind == Argument::Kind::Value)
            folder = arguments.at(i + 1).text;
    }
    return folder;
}

QStringList toolkitArguments(const QStringList& arguments) {
    QStringList toolkit;
    if (!arguments.isEmpty())
        toolkit.append(arguments.front());
    for (const Argument& argument : readArguments(arguments)) {
        if (argument.kind == Argument::Kind::ToolkitOption ||
            argument.kind == Argument::Kind::ToolkitValue)
            toolkit.append(argument.text);
    }
    return toolkit;
}

namespace {

int doJob(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (const std::optional<QString> unknown = unknownOption(readArguments(arguments)))
        return usageError(err, *unknown);
    QCommandLineParser parser;
    Options options;
    describe(parser, options);
    if (!parser.parse(ourArguments(arguments)))
        return usageError(err, parser.errorText());
    if (parser.isSet(u"help"_s)) {
        out << parser.helpText();
        out.flush();
        return kExitOk;
    }
    if (parser.isSet(u"help-all"_s)) {
        out << helpAllText(parser);
        out.flush();
        return kExitOk;
    }
    if (parser.isSet(u"version"_s)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << '\n';
        out.flush();
        return kExitOk;
    }

    if (const std::optional<QString> repeated = repeatedOption(parser.optionNames()))
        return usageError(err, *repeated);
    QString job;
    int jobs = 0;
    for (const char16_t* option : kJobOptions) {
        if (parser.isSet(QString::fromUtf16(option))) {
            ++jobs;
            job = QString::fromUtf16(option);
        }
    }
    if (jobs == 0 && !parser.positionalArguments().isEmpty())
        return usageError(
            err, u"Unexpected argument \"%1\"."_s.arg(parser.positionalArguments().front()));
    if (jobs != 1)
        return usageError(err, u"Give one of --render, --check, --bind and --gradient."_s);
    if (const std::optional<QString> beside = optionBesideJob(parser.optionNames(), job))
        return usageError(err, *beside);

    const QStringList rest = parser.positionalArguments();
    const auto expect = [&](qsizetype count, const QString& what) -> bool {
        if (rest.size() == count)
            return true;
        usageError(err, what);
        return false;
    };

    if (parser.isSet(options.render)) {
        if (!expect(0, u"--render takes NAME only."_s))
            return kExitUsage;
        if (!parser.isSet(options.output))
            return usageError(err, u"--render needs --output FILE.png."_s);
        const bool places = parser.isSet(options.place) || parser.isSet(options.game);
        return render(
            parser.value(options.render), parser.value(options.output), parser.value(options.scale),
            places
                ? std::optional(std::pair(parser.value(options.place), parser.value(options.game)))
                : std::nullopt,
            err);
    }
    if (parser.isSet(options.check)) {
        if (!expect(0, u"--check takes NAME only."_s))
            return kExitUsage;
        return checkName(parser.value(options.check), parser.value(options.key), out);
    }
    if (parser.isSet(options.bind)) {
        if (!expect(1, u"--bind takes KEY and then NAME."_s))
            return kExitUsage;
        return printBind(parser.value(options.bind), rest.front(), out, err);
    }

    if (!expect(2, u"--gradient takes FROM, then TO and TEXT."_s))
        return kExitUsage;
    const std::optional<game_text::Level3> from =
        game_text::parseLevel(parser.value(options.gradient));
    const std::optional<game_text::Level3> to = game_text::parseLevel(rest.at(0));
    std::optional<game_text::Level3> via;
    if (parser.isSet(options.via)) {
        via = game_text::parseLevel(parser.value(options.via));
        if (!via)
            return usageError(
                err, u"--via takes three digits 0-9, not \"%1\"."_s.arg(parser.value(options.via)));
    }
    if (!from || !to)
        return usageError(err,
                          u"Colours are three digits 0-9 for red, green and blue, such as 900."_s);
    out << game_text::applyGradient(rest.at(1), *from, via, *to) << '\n';
    out.flush();
    return kExitOk;
}

} // namespace

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString message;
};

QtMessageHandler g_handlerBeforeStart = nullptr;
QList<HeldMessage>& heldMessages() {
    static QList<HeldMessage> messages;
    return messages;
}

} // namespace

PlatformStart::PlatformStart() {
    g_handlerBeforeStart = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type != QtFatalMsg) {
                heldMessages().append({type, QString::fromUtf8(context.category), message});
                return;
            }
            // The only fatal end while the application object is made: no
            // platform to show windows on. Qt would abort next; its own
            // lines about plugins and reinstalling help nobody here.
            std::fputs("hueloom: no display found, and the windows need one; --bind, --check "
                       "and --render work without one.\n",
                       stderr);
            std::fflush(stderr);
            std::_Exit(kExitUsage);
        });
}

PlatformStart::~PlatformStart() {
    qInstallMessageHandler(g_handlerBeforeStart);
    for (const HeldMessage& held : std::as_const(heldMessages())) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(held.type, context, held.message);
    }
    heldMessages().clear();
}

void keepToolkitMessagesOffStandardError() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // A fatal one ends the program: its reason is the last line.
        if (type == QtFatalMsg)
            std::fputs(qPrintable(u"hueloom: "_s + message + u'\n'), stderr);
    });
}

int runJob(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const int status = doJob(arguments, out, err);
    // A job that failed has said why, a failed write to standard output
    // included; the reason is not given twice.
    if (status == kExitUsage)
        return status;
    // What was printed must have arrived: a full disk or a reader that has
    // gone makes the job a failure, whatever it found.
    out.flush();
    const bool printed = out.status() == QTextStream::Ok;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int error = errno;
    if (printed && flushed)
        return status;
    // The system's reason for the write that failed first.
    QString reason = printed || !out.device() ? QString() : out.device()->errorString();
    if (reason.isEmpty())
        reason = QString::fromLocal8Bit(std::strerror(error ? error : EIO));
    return failure(err, u"cannot write to standard output: %1"_s.arg(reason));
}

} // namespace hueloom::app
