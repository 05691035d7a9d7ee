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
}

} // namespace hueloom::custom_colours
