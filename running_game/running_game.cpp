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

bool namesTheGame(QStringView path) {
    const QStringView name = fileNameOf(path);
    for (const char16_t* executable : kGameExecutables) {
        if (name.compare(QStringView(executable), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool isGameProcess(const Process& process) {
    if (namesTheGame(process.executable))
        return true;
    // Wine shows the Windows program as the first argument; a loader run by
    // hand ("wine64 Quake4.exe", Proton's "wine64 c:\…\Quake4.exe") names it
    // in the second. Later arguments are the game's own, or another
    // program's, and never make a process the game.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, process.arguments.size()); ++i) {
        if (namesTheGame(process.arguments.at(i)))
            return true;
    }
    return false;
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
