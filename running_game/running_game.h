#pragma once

// Whether the game is running: the game rewrites its main config when it
// exits, so a line appended to it meanwhile is lost. The game is known by
// its executable's name, run natively or under Wine or Proton.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace hueloom::running_game {

// One process as the system lists it: the file it runs (a full path or a
// bare name) and, where the system tells, the command line it was given.
struct Process {
    QString executable;
    QStringList arguments;
};

using ProcessSource = std::function<std::vector<Process>()>;

// The machine's processes: /proc on Linux, a Toolhelp snapshot on Windows.
// Processes that go or cannot be read while they are listed are left out.
std::vector<Process> systemProcesses();

// Whether a process is the game: its executable, or, for a program run
// under Wine or Proton, the Windows program in its command line, is one of
// the game's (quake4.x86, quake4-smp.x86, quake4.exe …), without regard to
// case and to the folder it lies in. Any other program is not the game,
// whatever its arguments name; when the executable is unknown, the command
// line's own program decides.
bool isGameProcess(const Process& process);

// Whether any process of the installed source is the game.
bool gameIsRunning();

} // namespace hueloom::running_game
