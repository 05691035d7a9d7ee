// One backup copy through the program's file operations, timed inside the
// process as the player waits for it in the running program; bench/run
// times cp of the same file as a whole process against it. Prints the
// milliseconds the copy took.
//
//   bench_copy SOURCE DESTINATION

#include "files/file_ops.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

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
    std::printf("%.3f\n", elapsed);
    return 0;
}
