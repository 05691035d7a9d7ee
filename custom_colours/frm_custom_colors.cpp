#include "frm_custom_colors.h"

namespace hueloom::custom_colours {

namespace {
constexpr forms::WindowDesign kDesign{.name = "frmCustomColors",
                                      .caption = "Custom Colour",
                                      .clientWidth = 2670,
                                      .clientHeight = 2445};
} // namespace

FrmCustomColors::FrmCustomColors(std::function<void(const QString& code)> appendNameCode)
    : m_form(kDesign)
    , m_appendNameCode(std::move(appendNameCode)) {
    m_form.onClick("cmdCustomColors", [this](std::int16_t index) { cmdCustomColors_Click(index); });
}

void FrmCustomColors::cmdCustomColors_Click(std::int16_t) {}

} // namespace hueloom::custom_colours
