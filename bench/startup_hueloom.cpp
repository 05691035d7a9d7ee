// Hueloom's own start-up path, ending at the main window's first paint.

#include "first_paint.h"

#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    hueloom::bench::QuitOnFirstPaint quit(QStringLiteral("frmHueloom"));
    application.installEventFilter(&quit);
    hueloom::app::initialiseProgramRuntime();
    hueloom::app::Program program;
    program.start();
    return QApplication::exec();
}
