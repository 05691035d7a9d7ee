// The processes of a Windows machine, from a Toolhelp snapshot. The
// snapshot names each process's executable file without its folder, which
// is all the rule needs; a command line would take opening each process.

#include "running_game.h"

#include <windows.h>

#include <tlhelp32.h>

namespace hueloom::running_game {

std::vector<Process> systemProcesses() {
    std::vector<Process> processes;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return processes;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (bool more = ::Process32FirstW(snapshot, &entry); more;
         more = ::Process32NextW(snapshot, &entry)) {
        processes.push_back({QString::fromWCharArray(entry.szExeFile), {}});
    }
    ::CloseHandle(snapshot);
    return processes;
}

} // namespace hueloom::running_game
