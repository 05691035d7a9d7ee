#include "command_line.h"

#include "game_text/bind_line.h"
#include "game_text/console_model.h"
#include "game_text/drawn_text.h"
#include "game_text/findings.h"
#include "game_text/gradient.h"
#include "game_text/place_findings.h"
#include "ingame_preview/name_picture.h"
#include "place_render.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

#include <array>
#include <optional>

namespace hueloom::app {

namespace {

using namespace Qt::StringLiterals;

// --help and --version are answered before the jobs are counted.
constexpr std::array kJobOptions{u"render", u"check", u"bind", u"gradient"};

struct Options {
    QCommandLineOption preview{u"preview"_s,
                               u"Opens the in-game preview beside the main window."_s};
    QCommandLineOption render{u"render"_s,
                              u"Writes the preview picture of NAME (needs --output)."_s, u"NAME"_s};
    QCommandLineOption output{u"output"_s, u"The PNG file --render writes."_s, u"FILE"_s};
    QCommandLineOption scale{u"scale"_s, u"Scale of the --render picture, 1 to 8 (default 1)."_s,
                             u"N"_s, u"1"_s};
    QCommandLineOption check{u"check"_s,
                             u"Prints the counts and findings for NAME; exits 1 when the bind "
                             u"cannot carry it."_s,
                             u"NAME"_s};
    QCommandLineOption key{u"key"_s, u"The key --check binds (default n)."_s, u"KEY"_s, u"n"_s};
    QCommandLineOption bind{u"bind"_s, u"Prints the bind line of KEY and NAME (NAME follows)."_s,
                            u"KEY"_s};
    QCommandLineOption gradient{
        u"gradient"_s,
        u"Prints TEXT with a gradient from FROM to TO (TO and TEXT follow); colours are three "
        u"digits 0-9 for red, green and blue, 900 is red."_s,
        u"FROM"_s};
    QCommandLineOption via{u"via"_s, u"The colour a --gradient passes at its middle."_s, u"MID"_s};
    QCommandLineOption place{u"place"_s,
                             u"--render draws the name where the game shows it: scoreboard, "
                             u"chat, killfeed, frag, browser, namebox, console or all."_s,
                             u"PLACE"_s};
    QCommandLineOption game{u"game"_s,
                            u"The installation whose fonts --place uses: its q4base folder or "
                            u"the folder above (default: the one the folder search finds)."_s,
                            u"DIR"_s};
};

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

int usageError(QTextStream& err, const QString& message) {
    err << "hueloom: " << message << "\nTry 'hueloom --help'.\n";
    err.flush();
    return kExitUsage;
}

int checkName(const QString& name, const QString& key, QTextStream& out) {
    out << "visible characters: " << game_text::visibleLength(name) << '\n'
        << "bytes in the bind: " << game_text::bindBytes(name) << " of "
        << game_text::kMaxNameBytesForBind << '\n';
    std::vector<game_text::Finding> findings = game_text::nameFindings(name);
    game_text::appendPlaceFindings(name, findings);
    for (const game_text::Finding& finding : findings)
        out << finding.message << '\n';
    for (const game_text::Finding& finding : game_text::simulateBind(key, name).findings)
        out << finding.message << '\n';
    out.flush();
    return game_text::breaksBind(name) ? kExitNameBreaksBind : kExitOk;
}

int render(const QString& name, const QString& file, const QString& scaleText,
           const std::optional<std::pair<QString, QString>>& placeAndGame, QTextStream& err) {
    bool number = false;
    const int scale = scaleText.toInt(&number);
    if (!number || scale < 1 || scale > 8)
        return usageError(
            err, u"--scale takes a whole number from 1 to 8, not \"%1\"."_s.arg(scaleText));
    const std::optional<QImage> places =
        placeAndGame
            ? renderPlacePicture(name, scale, placeAndGame->first, placeAndGame->second, err)
            : std::nullopt;
    if (placeAndGame && !places)
        return kExitUsage;
    const QImage image = places ? *places : ingame_preview::renderNamePicture(name, scale);
    QSaveFile saved(file);
    QImageWriter writer(&saved, "png");
    if (!saved.open(QIODevice::WriteOnly) || !writer.write(image) || !saved.commit()) {
        const QString reason =
            saved.error() != QFileDevice::NoError ? saved.errorString() : writer.errorString();
        err << "hueloom: cannot write " << file << ": " << reason << '\n';
        err.flush();
        return kExitUsage;
    }
    return kExitOk;
}

} // namespace

Need needOf(const QStringList& arguments) {
    Need need = Need::Windows;
    for (const QString& argument : arguments.mid(1)) {
        QStringView name(argument);
        if (name.startsWith(u'-') && name != u"--") {
            name = name.mid(name.startsWith(u"--") ? 2 : 1);
            name = name.left(name.indexOf(u'='));
            if (name == u"render")
                return Need::Drawing;
            if (name == u"preview")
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

int runJob(const QStringList& arguments, QTextStream& out, QTextStream& err) {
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
        return checkName(parser.value(options.check), parser.value(options.key), out);
    }
    if (parser.isSet(options.bind)) {
        if (!expect(1, u"--bind takes KEY and then NAME."_s))
            return kExitUsage;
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

} // namespace hueloom::app
