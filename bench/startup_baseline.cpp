// The floor for start-up: the least a Qt Widgets program does to show one
// empty window of the main window's size.

#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    hueloom::bench::QuitOnFirstPaint quit(QStringLiteral("baseline"));
    application.installEventFilter(&quit);
    QWidget window;
    window.setObjectName(QStringLiteral("baseline"));
    window.setFixedSize(303, 447);
    window.show();
    return QApplication::exec();
}
