#pragma once

// The command line: with no argument (or --preview, --game DIR) the
// windows, otherwise one job done on the name given and printed, without a
// window:
//   --render NAME --output FILE.png [--scale N]   the preview picture
//     [--place PLACE] [--game DIR]                the name in the game's places
//   --check NAME [--key KEY]                      counts and findings
//   --bind KEY NAME                               the bind line
//   --gradient FROM TO [--via MID] TEXT           a coloured name
// Exit status: 0 done; 1 when --check finds a name or key the bind cannot
// carry (a character that breaks it, an empty key, a name over 1008
// bytes); 2 for a bad command line, a picture too large to draw, output
// that cannot be written, or windows asked for without a display. --bind
// prints the line whatever the key, and says on standard error what the
// game does with it.
// FILE may be "-" for standard output; special files (pipes, devices,
// folders) are refused. Everything after "--" is a name.

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace hueloom::app {

// Whether these arguments start the windows (nothing, --preview or --game
// DIR, each at most once), ask for a job that draws (and so needs a GUI
// application) or for one that only prints; anything else is a job too,
// which reports the mistake without opening a window. Read before any
// application object exists, so it only looks at the options' names.
enum class Need { Windows, Text, Drawing };
Need needOf(const QStringList& arguments);

// Why an argument cannot be read, naming the first byte that is not UTF-8;
// nothing when all are UTF-8.
std::optional<QString> undecodableArgument(int argc, const char* const* argv);

// Whether a start with windows opens the in-game preview too.
bool previewAsked(const QStringList& arguments);

// The folder a start with windows names with --game (the last one given),
// which the preview draws with; empty when none.
QString gameFolderAsked(const QStringList& arguments);

// What the application object is given: the program's name and Qt's own
// options (-platform, -style, -session …) with their values, where they
// stand as options; never an option's value or anything after "--".
QStringList toolkitArguments(const QStringList& arguments);

// Qt's own messages (a missing runtime folder, a font it cannot find) stay
// off standard error while a job runs: it carries the job's lines only.
void keepToolkitMessagesOffStandardError();

// Held while the application object for the windows is made: where Qt's
// platform cannot start (no display, or not the one QT_QPA_PLATFORM or
// -platform names), the program ends with one line on standard error and
// kExitUsage, where Qt would abort. Qt's messages meanwhile wait, and go on
// as before once the platform has started.
class PlatformStart {
public:
    PlatformStart();
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;
};

// Does the job the arguments ask for and returns the exit status; a job
// whose output could not be written fails with kExitUsage.
int runJob(const QStringList& arguments, QTextStream& out, QTextStream& err);

inline constexpr int kExitOk = 0;
inline constexpr int kExitNameBreaksBind = 1;
inline constexpr int kExitUsage = 2;

} // namespace hueloom::app
