// Hueloom: compose a colour-coded Quake 4 player name and bind it to a key.

#include "game_drives.h"
#include "program.h"

#include "game_folders/game_places.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    hueloom::app::initialiseProgramRuntime();
    hueloom::app::mapGameFolders(hueloom::game_folders::currentEnvironment());
    hueloom::app::Program program;
    program.start();
    return QApplication::exec();
}
