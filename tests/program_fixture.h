#pragma once

// The whole program, started on its main window, for tests that drive the
// windows as a player does. Messages go to a recorder, never to a modal box.

#include "app/program.h"
#include "forms/message_box.h"
#include "main_window/frm_hueloom.h"

#include <QString>
#include <QWidget>

#include <memory>

class ProgramFixture {
public:
    explicit ProgramFixture(hueloom::app::ProgramSetup setup = {})
        : program(std::make_unique<hueloom::app::Program>(std::move(setup))) {
        program->start();
    }

    QWidget* mainWindow() const { return program->frmHueloom().form().window(); }

    // A control of an open window by its object name; the test stops when
    // the window or the control is missing.
    template <typename T = QWidget> static T* control(QWidget* window, const QString& name) {
        T* widget = window ? window->findChild<T*>(name) : nullptr;
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    // Before the program, so it outlives the program's windows.
    hueloom::forms::MessageRecorder recorder;
    std::unique_ptr<hueloom::app::Program> program;
};
