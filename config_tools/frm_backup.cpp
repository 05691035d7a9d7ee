#include "frm_backup.h"

namespace hueloom::config_tools {

namespace {
constexpr forms::WindowDesign kDesign{.name = "frmBackup",
                                      .caption = "Backup Quake4Config",
                                      .clientWidth = 4680,
                                      .clientHeight = 5040};
} // namespace

FrmBackup::FrmBackup()
    : m_form(kDesign) {
    m_form.onLoad([this] { Form_Load(); });
}

void FrmBackup::Form_Load() {}
void FrmBackup::drvDrive_Change() {}
void FrmBackup::dirDirectory_Change() {}
void FrmBackup::filFile_Click() {}

} // namespace hueloom::config_tools
