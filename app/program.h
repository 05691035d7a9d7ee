#pragma once

// The program: one shared instance per window kind, each created the first
// time anything refers to it and never replaced, and the links that let the
// windows reach one another.

#include <memory>

namespace hueloom::main_window {
class FrmHueloom;
}

namespace hueloom::app {

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the start-up window.
    void start();

    main_window::FrmHueloom& frmHueloom();

private:
    std::unique_ptr<main_window::FrmHueloom> m_frmHueloom;
};

// Title of the program's message boxes and its name towards the desktop.
inline constexpr auto kApplicationTitle = "Hueloom";
inline constexpr auto kApplicationId = "io.github.hueloom.Hueloom";

// Sets up the forms runtime for this program: title, icon, font.
void initialiseProgramRuntime();

} // namespace hueloom::app
