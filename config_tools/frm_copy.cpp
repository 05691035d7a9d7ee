#include "frm_copy.h"

namespace hueloom::config_tools {

namespace {
constexpr forms::WindowDesign kDesign{
    .name = "frmCopy", .caption = "Copy Quake4Config", .clientWidth = 4695, .clientHeight = 5175};
} // namespace

FrmCopy::FrmCopy(std::function<std::optional<QString>()> readPreview)
    : m_form(kDesign)
    , m_readPreview(std::move(readPreview)) {
    m_form.onLoad([this] { Form_Load(); });
}

void FrmCopy::Form_Load() {}
void FrmCopy::drvDrive1_Change() {}
void FrmCopy::dirDirectory1_Change() {}
void FrmCopy::filFile1_Click() {}

} // namespace hueloom::config_tools
