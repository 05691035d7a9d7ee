#include "frm_custom_colors.h"

#include "custom_colours_design.h"
#include "swatch_codes.h"

namespace hueloom::custom_colours {

FrmCustomColors::FrmCustomColors(std::function<void(const QString& code)> appendNameCode)
    : m_form(customColoursDesign())
    , m_appendNameCode(std::move(appendNameCode)) {
    m_form.onClick("cmdCustomColors", [this](std::int16_t index) { cmdCustomColors_Click(index); });
}

void FrmCustomColors::cmdCustomColors_Click(std::int16_t index) {
    m_appendNameCode(customColourCode(index));
    // The main window is now the active one and in front; this window comes
    // back above it, without taking the focus, so the next swatch can be
    // clicked at once (both windows open centred, and the main one is bigger).
    m_form.raise();
}

} // namespace hueloom::custom_colours
