#pragma once

// The command line's options, Qt's own options that the application objects
// take, and the help that lists both.

#include "game_text/findings.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace hueloom::app {

using namespace Qt::StringLiterals;

struct Options {
    QCommandLineOption preview{u"preview"_s,
                               u"Opens the in-game preview beside the main window."_s};
    QCommandLineOption render{u"render"_s,
                              u"Writes the preview picture of NAME (needs --output)."_s, u"NAME"_s};
    QCommandLineOption output{u"output"_s, u"The PNG file --render writes."_s, u"FILE"_s};
    QCommandLineOption scale{u"scale"_s, u"Scale of the --render picture, 1 to 8 (default 1)."_s,
                             u"N"_s, u"1"_s};
    QCommandLineOption check{
        u"check"_s,
        u"Prints the counts and findings for NAME; exits 1 when the bind cannot carry it: a "
        u"character that breaks the line, or over %1 bytes."_s.arg(game_text::kMaxNameBytesForBind),
        u"NAME"_s};
    QCommandLineOption key{u"key"_s,
                           u"The key --check binds (default n); exits 1 when the line cannot "
                           u"carry it either."_s,
                           u"KEY"_s, u"n"_s};
    QCommandLineOption bind{u"bind"_s,
                            u"Prints the bind line of KEY and NAME (NAME follows), whatever the "
                            u"key; what the game does with it goes to standard error."_s,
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
                            u"The installation whose fonts the in-game preview and --place "
                            u"use: its q4base folder or the folder above (default: the one the "
                            u"folder search finds)."_s,
                            u"DIR"_s};

    QList<QCommandLineOption> all() const {
        return {preview, render, output, scale, check, key, bind, gradient, via, place, game};
    }
};

// Declares the options and the program's description to the parser.
void describe(QCommandLineParser& parser, const Options& options);

// --help-all: the options, then Qt's own.
QString helpAllText(const QCommandLineParser& parser);

// One argument after the program's name, read where it stands: an option
// is only an option where one may stand, so the value of an option and
// whatever follows "--" are taken as they are, dashes and all.
struct Argument {
    enum class Kind {
        Option,        // one of ours ("--key", "-key", "--key=F5")
        Value,         // the argument after an option of ours that takes one
        Word,          // a name, a key, a colour; everything after "--"
        Unknown,       // looks like an option, but none of ours or Qt's
        ToolkitOption, // Qt's own (-platform, -style, -session …)
        ToolkitValue,  // and its value
        EndOfOptions,  // "--"
    };
    Kind kind;
    QString text;
    QString name; // an option's name, without dashes and "=value"
};
QList<Argument> readArguments(const QStringList& arguments);

// The arguments for our own parser: the program's name and every argument
// but Qt's own options and their values.
QStringList ourArguments(const QStringList& arguments);

} // namespace hueloom::app
