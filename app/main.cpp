// Hueloom: compose a colour-coded Quake 4 player name and bind it to a key.

#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    hueloom::app::initialiseProgramRuntime();
    hueloom::app::Program program;
    program.start();
    return QApplication::exec();
}
