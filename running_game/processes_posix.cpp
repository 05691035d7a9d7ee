// The processes of a Linux machine, from /proc: each one's executable and
// command line. A process of another user shows its command line but not
// its executable; either is enough to know the game.

#include "running_game.h"

#include <QDir>
#include <QFile>

namespace hueloom::running_game {

namespace {

using namespace Qt::StringLiterals;

QStringList commandLineOf(const QString& folder) {
    QFile file(folder + u"/cmdline"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    // NUL-separated, with a NUL after the last argument.
    for (const QByteArray& argument : file.readAll().split('\0')) {
        if (!argument.isEmpty())
            arguments.append(QFile::decodeName(argument));
    }
    return arguments;
}

} // namespace

std::vector<Process> systemProcesses() {
    std::vector<Process> processes;
    const QDir proc(u"/proc"_s);
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        (void)entry.toLongLong(&number);
        if (!number)
            continue;
        const QString folder = proc.filePath(entry);
        Process process{QFile::symLinkTarget(folder + u"/exe"_s), commandLineOf(folder)};
        if (!process.executable.isEmpty() || !process.arguments.isEmpty())
            processes.push_back(std::move(process));
    }
    return processes;
}

} // namespace hueloom::running_game
