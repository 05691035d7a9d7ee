#include "command_line.h"

#include "files/file_ops.h"
#include "game_text/bind_line.h"
#include "game_text/console_model.h"
#include "game_text/drawn_text.h"
#include "game_text/finding_lines.h"
#include "game_text/findings.h"
#include "game_text/gradient.h"
#include "game_text/place_findings.h"
#include "ingame_preview/name_picture.h"
#include "place_render.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>
#include <QtMath>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace hueloom::app {

namespace {

using namespace Qt::StringLiterals;

// --help and --version are answered before the jobs are counted.
constexpr std::array kJobOptions{u"render", u"check", u"bind", u"gradient"};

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
                             u"chat, killfeed, frag, crosshair, browser, namebox, console or "
                             u"all."_s,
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

int failure(QTextStream& err, const QString& message) {
    err << "hueloom: " << message << '\n';
    err.flush();
    return kExitUsage;
}

// The game binds what it reads up to a ';' or inside '"' as something else,
// and an empty key binds nothing.
std::optional<QString> keyRefusal(const QString& key) {
    if (key.trimmed().isEmpty())
        return u"The key is empty: give the key to bind, such as n or F5."_s;
    for (const QChar c : {QChar(u';'), QChar(u'"')}) {
        if (key.contains(c))
            return u"The game cannot bind the key \"%1\" as written: it holds %2."_s.arg(
                key, c == u';' ? u"“;”, which ends the command"_s
                               : u"“\"”, which ends the quoted text"_s);
    }
    return std::nullopt;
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

int checkName(const QString& name, const QString& key, QTextStream& out) {
    const int bytes = game_text::bindBytes(name);
    out << "visible characters: " << game_text::visibleLength(name) << '\n'
        << "bytes in the bind: " << bytes << " of " << game_text::kMaxNameBytesForBind << '\n';
    std::vector<game_text::Finding> findings = game_text::nameFindings(name);
    game_text::appendPlaceFindings(name, findings);
    QStringList said;
    for (const QString& line : game_text::findingLines(findings, said))
        out << line << '\n';
    for (const QString& line :
         game_text::findingLines(game_text::simulateBind(key, name).findings, said))
        out << line << '\n';
    out.flush();
    return game_text::breaksBind(name) || bytes > game_text::kMaxNameBytesForBind
               ? kExitNameBreaksBind
               : kExitOk;
}

// Writes the picture's bytes to standard output, which takes them as they
// are (on Windows it would otherwise turn each line feed into CR LF).
bool writeToStandardOutput(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    std::fflush(stdout);
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
               std::size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

int render(const QString& name, const QString& file, const QString& scaleText,
           const std::optional<std::pair<QString, QString>>& placeAndGame, QTextStream& err) {
    bool number = false;
    const int scale = scaleText.toInt(&number);
    if (!number || scale < 1 || scale > 8)
        return usageError(
            err, u"--scale takes a whole number from 1 to 8, not \"%1\"."_s.arg(scaleText));
    QImage image;
    if (placeAndGame) {
        // The game's canvas at the scale asked, one for each place: bounded
        // by the scale alone.
        const std::optional<QImage> places =
            renderPlacePicture(name, scale, placeAndGame->first, placeAndGame->second, err);
        if (!places)
            return kExitUsage;
        image = *places;
    } else {
        const ingame_preview::NamePicture picture(name);
        const QSizeF size = picture.size() * scale;
        if (!ingame_preview::withinPictureBound(size))
            return failure(err, u"the picture would be %1 × %2 pixels; the most drawn is %3 "
                                u"pixels on a side and %4 Mi pixels in all. Try a shorter name "
                                u"or a smaller --scale."_s.arg(qCeil(size.width()))
                                    .arg(qCeil(size.height()))
                                    .arg(ingame_preview::kMaxPictureSide)
                                    .arg(ingame_preview::kMaxPicturePixels / (1024 * 1024)));
        image = ingame_preview::renderNamePicture(picture, scale);
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return failure(err, u"cannot make the picture: %1"_s.arg(writer.errorString()));
    if (file == u"-") {
        if (!writeToStandardOutput(png))
            return failure(err, u"cannot write to standard output: %1"_s.arg(
                                    QString::fromLocal8Bit(std::strerror(errno))));
        return kExitOk;
    }
    const files::FileResult written = files::replaceWithData(png, file);
    if (!written.ok())
        return failure(err, u"cannot write %1: %2"_s.arg(file, written.reason));
    return kExitOk;
}

// The offset of the first byte that does not begin a well-formed UTF-8
// sequence (Unicode's table 3-7: no overlong forms, no surrogates, nothing
// past U+10FFFF), or -1.
qsizetype firstInvalidUtf8(QByteArrayView bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
        const unsigned char lead = at(i);
        qsizetype length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return i;
        }
        if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
            return i;
        for (qsizetype k = 2; k < length; ++k) {
            if (at(i + k) < 0x80 || at(i + k) > 0xbf)
                return i;
        }
        i += length;
    }
    return -1;
}

// The arguments without Qt's own options (-platform, -style, -session …)
// and their values, which the application objects take.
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

} // namespace

std::optional<QString> undecodableArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (const qsizetype offset = firstInvalidUtf8(argv[i]); offset >= 0)
            return u"argument %1 is not valid UTF-8 at byte %2 (counting from 0); give names "
                   u"in UTF-8."_s.arg(i)
                       .arg(offset);
    }
    return std::nullopt;
}

Need needOf(const QStringList& rawArguments) {
    Need need = Need::Windows;
    const QStringList arguments = withoutToolkitOptions(rawArguments);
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
