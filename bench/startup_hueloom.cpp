// Hueloom's own start-up path, as app/main.cpp takes it, ending at the main
// window's first paint.

#include "first_paint.h"

#include "app/game_drives.h"
#include "app/program.h"
#include "forms/form.h"
#include "game_folders/game_places.h"
#include "main_window/frm_hueloom.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    hueloom::app::prepareProgramRuntime();
    QApplication application(argc, argv);
    hueloom::bench::QuitOnFirstPaint quit(QStringLiteral("frmHueloom"));
    application.installEventFilter(&quit);
    hueloom::app::initialiseProgramRuntime();
    const auto search =
        hueloom::app::makeGameSearch({.environment = hueloom::game_folders::currentEnvironment()});
    hueloom::app::Program program({.search = search.get()});
    program.start();
    hueloom::app::startAfterFirstPaint(*search, program.frmHueloom().form().window());
    return QApplication::exec();
}
