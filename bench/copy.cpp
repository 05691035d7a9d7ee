// One backup copy through the program's file operations, timed inside the
// process as the player waits for it in the running program; bench/run
// times cp of the same file as a whole process against it. Prints the
// milliseconds the copy took, then those of them it spent in fdatasync,
// waiting for the disk, which cp does not do.
//
//   bench_copy SOURCE DESTINATION

#include "files/file_ops.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

#if defined(__unix__)
#include <dlfcn.h>

namespace {
double g_syncMilliseconds = 0;
} // namespace

// Stands in for the C library's fdatasync, which the file operations call
// through it, and times it.
extern "C" int fdatasync(int fd) {
    using Sync = int (*)(int);
    static const auto sync = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fdatasync"));
    QElapsedTimer timer;
    timer.start();
    const int result = sync(fd);
    g_syncMilliseconds += double(timer.nsecsElapsed()) / 1e6;
    return result;
}
#else
constexpr double g_syncMilliseconds = 0;
#endif

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString destination = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer timer;
    timer.start();
    const hueloom::files::FileResult result = hueloom::files::replaceWithCopy(source, destination);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.reason));
        return 1;
    }
    std::printf("%.3f %.3f\n", elapsed, g_syncMilliseconds);
    return 0;
}
