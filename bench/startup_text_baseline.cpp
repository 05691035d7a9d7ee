// The floor for start-up of a program that shows text: one window of the
// main window's size with one line of text in the default font. Unlike an
// empty window, it pays for the font system's first start.

#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    hueloom::bench::QuitOnFirstPaint quit(QStringLiteral("baseline"));
    application.installEventFilter(&quit);
    QWidget window;
    window.setObjectName(QStringLiteral("baseline"));
    window.setFixedSize(303, 447);
    auto* label = new QLabel(QStringLiteral("Player name"), &window);
    label->move(8, 8);
    window.show();
    return QApplication::exec();
}
