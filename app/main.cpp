// Hueloom: compose a colour-coded Quake 4 player name and bind it to a key.

#include "command_line.h"
#include "game_drives.h"
#include "program.h"

#include "game_folders/game_places.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

QStringList rawArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Drawing a picture needs a GUI application but no screen.
void drawWithoutAScreenIfNoneIsSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char* argv[]) {
    hueloom::app::describeApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);

    const hueloom::app::Need need = hueloom::app::needOf(rawArguments(argc, argv));
    if (need != hueloom::app::Need::Windows) {
        std::unique_ptr<QCoreApplication> application;
        if (need == hueloom::app::Need::Drawing) {
            drawWithoutAScreenIfNoneIsSet();
            application = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        return hueloom::app::runJob(QCoreApplication::arguments(), out, err);
    }

    QApplication application(argc, argv);
    int status = 0;
    const std::optional<hueloom::app::WindowsStart> start =
        hueloom::app::parseWindowsStart(QCoreApplication::arguments(), err, status);
    if (!start)
        return status;
    hueloom::app::initialiseProgramRuntime();
    hueloom::app::mapGameFolders(hueloom::game_folders::currentEnvironment());
    hueloom::app::Program program;
    program.start();
    if (start->preview)
        program.showPreview();
    return QApplication::exec();
}
