#include "program.h"

#include "forms/runtime.h"
#include "main_window/frm_hueloom.h"
#include "resources/pictures.h"

namespace hueloom::app {

Program::Program() = default;
Program::~Program() = default;

void Program::start() {
    frmHueloom().form().show();
}

main_window::FrmHueloom& Program::frmHueloom() {
    if (!m_frmHueloom) {
        m_frmHueloom = std::make_unique<main_window::FrmHueloom>(main_window::MainWindowLinks{});
    }
    return *m_frmHueloom;
}

void initialiseProgramRuntime() {
    forms::initialiseRuntime({.applicationTitle = QString::fromLatin1(kApplicationTitle),
                              .iconPictures = resources::programIconPaths(),
                              .desktopFileName = QString::fromLatin1(kApplicationId)});
}

} // namespace hueloom::app
