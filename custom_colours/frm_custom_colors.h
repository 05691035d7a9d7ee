#pragma once

// The custom colour window: a grid of 90 swatches, each appending its
// custom colour code to the player name in the main window.

#include "forms/form.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace hueloom::custom_colours {

class FrmCustomColors {
public:
    // appendNameCode: the main window's AppendNameCode, handed in by the program.
    explicit FrmCustomColors(std::function<void(const QString& code)> appendNameCode);

    forms::Form& form() { return m_form; }

    void cmdCustomColors_Click(std::int16_t index);

private:
    forms::Form m_form;
    std::function<void(const QString& code)> m_appendNameCode;
};

} // namespace hueloom::custom_colours
