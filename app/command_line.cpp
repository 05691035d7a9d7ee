#include "command_line.h"

#include "command_options_p.h"
#include "game_text/bind_line.h"
#include "game_text/gradient.h"
#include "jobs_p.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace hueloom::app {

namespace {

using namespace Qt::StringLiterals;

// --help and --version are answered before the jobs are counted.
constexpr std::array kJobOptions{u"render", u"check", u"bind", u"gradient"};

} // namespace

namespace {

// The name of an option argument ("--game=x" and "-game" name "game"), or
// nothing for an argument that is not an option.
std::optional<QStringView> optionName(QStringView argument) {
    if (!argument.startsWith(u'-') || argument == u"--")
        return std::nullopt;
    const QStringView name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

} // namespace

Need needOf(const QStringList& rawArguments) {
    Need need = Need::Windows;
    const QStringList arguments = withoutToolkitOptions(rawArguments);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (const std::optional<QStringView> name = optionName(arguments.at(i))) {
            if (*name == u"render")
                return Need::Drawing;
            if (*name == u"preview")
                continue;
            // The installation the preview draws with, and its value.
            if (*name == u"game" && (arguments.at(i).contains(u'=') || ++i < arguments.size()))
                continue;
        }
        // A job, or something to complain about without opening a window.
        need = Need::Text;
    }
    return need;
}

bool previewAsked(const QStringList& arguments) {
    return arguments.contains(u"--preview"_s) || arguments.contains(u"-preview"_s);
}

QString gameFolderAsked(const QStringList& rawArguments) {
    const QStringList arguments = withoutToolkitOptions(rawArguments);
    QString folder;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (optionName(argument) != u"game")
            continue;
        const qsizetype equals = argument.indexOf(u'=');
        if (equals >= 0)
            folder = argument.mid(equals + 1);
        else if (++i < arguments.size())
            folder = arguments.at(i);
    }
    return folder;
}

namespace {

int doJob(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    Options options;
    describe(parser, options);
    if (!parser.parse(arguments))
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

    int jobs = 0;
    for (const char16_t* job : kJobOptions)
        jobs += parser.isSet(QString::fromUtf16(job)) ? 1 : 0;
    if (jobs == 0 && !parser.positionalArguments().isEmpty())
        return usageError(
            err, u"Unexpected argument \"%1\"."_s.arg(parser.positionalArguments().front()));
    if (jobs != 1)
        return usageError(err, u"Give one of --render, --check, --bind and --gradient."_s);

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
        if (const std::optional<QString> refusal = keyRefusal(parser.value(options.key)))
            return usageError(err, *refusal);
        return checkName(parser.value(options.check), parser.value(options.key), out);
    }
    if (parser.isSet(options.bind)) {
        if (!expect(1, u"--bind takes KEY and then NAME."_s))
            return kExitUsage;
        if (const std::optional<QString> refusal = keyRefusal(parser.value(options.bind)))
            return usageError(err, *refusal);
        out << game_text::bindLine(parser.value(options.bind), rest.front()) << '\n';
        out.flush();
        return kExitOk;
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

int runJob(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const int status = doJob(withoutToolkitOptions(arguments), out, err);
    // What was printed must have arrived: a full disk or a reader that has
    // gone makes the job a failure, whatever it found.
    out.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && out.status() == QTextStream::Ok && !std::ferror(stdout))
        return status;
    return failure(err, u"cannot write to standard output: %1"_s.arg(
                            QString::fromLocal8Bit(std::strerror(error ? error : EIO))));
}

} // namespace hueloom::app
