#pragma once

// "Backup Quake4Config": browse to a configuration file and copy it to the
// root of drive c:.

#include "forms/form.h"

namespace hueloom::config_tools {

class FrmBackup {
public:
    FrmBackup();

    forms::Form& form() { return m_form; }

    void Form_Load();
    void drvDrive_Change();
    void dirDirectory_Change();
    void filFile_Click();

private:
    forms::Form m_form;
};

} // namespace hueloom::config_tools
