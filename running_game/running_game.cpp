#include "running_game.h"
#include "process_source_p.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hueloom::running_game {

namespace {

using namespace Qt::StringLiterals;

// The game's executables: the Linux builds (the plain and the SMP one) and
// the Windows one, also as Wine and Proton run it.
constexpr std::array kGameExecutables{
    u"quake4.x86", u"quake4-smp.x86", u"quake4smp.x86", u"quake4.x86_64", u"quake4.exe",
};

ProcessSource& installedSource() {
    static ProcessSource source;
    return source;
}

// The last part of a path written with either separator, as a Wine process
// shows a Windows path ("C:\Games\Quake 4\Quake4.exe") in its command line.
QStringView fileNameOf(QStringView path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

// The programs that run a Windows program under Wine and Proton.
constexpr std::array kWineLoaders{
    u"wine",
    u"wine64",
    u"wine-preloader",
    u"wine64-preloader",
};

template <std::size_t N>
bool isOneOf(QStringView path, const std::array<const char16_t*, N>& names) {
    const QStringView name = fileNameOf(path);
    return std::any_of(names.begin(), names.end(), [&](const char16_t* known) {
        return name.compare(QStringView(known), Qt::CaseInsensitive) == 0;
    });
}

bool namesTheGame(QStringView path) {
    return isOneOf(path, kGameExecutables);
}

bool isWineLoader(QStringView path) {
    return isOneOf(path, kWineLoaders);
}

// The program a command line runs: its first argument, or under a Wine
// loader started by hand ("wine64 Quake4.exe", Proton's "wine64
// c:\…\Quake4.exe") the first one after the loader.
QStringView programOf(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (!isWineLoader(argument))
            return argument;
    }
    return {};
}

} // namespace

bool isGameProcess(const Process& process) {
    // The executable decides when the system names it: the game itself, or
    // Wine running a program whose path Wine puts in the command line. Any
    // other program is not the game, whatever its arguments say ("vim
    // quake4.x86"). Without it (another user's process) the command line's
    // own program decides.
    if (!process.executable.isEmpty() && !isWineLoader(process.executable))
        return namesTheGame(process.executable);
    return namesTheGame(programOf(process.arguments));
}

bool gameIsRunning() {
    const std::vector<Process> processes =
        installedSource() ? installedSource()() : systemProcesses();
    return std::any_of(processes.begin(), processes.end(), isGameProcess);
}

ProcessSource setProcessSource(ProcessSource source) {
    return std::exchange(installedSource(), std::move(source));
}

} // namespace hueloom::running_game
