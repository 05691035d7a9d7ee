#pragma once

// "Backup Quake4Config": browse to a configuration file and copy it to the
// root of drive c:.

#include "browser_window.h"

namespace hueloom::config_tools {

class FrmBackup : public BrowserWindow {
public:
    FrmBackup();

private:
    // The handlers of the form's events.
    void Form_Load();
    void drvDrive_Change();
    void dirDirectory_Change();
    void filFile_Click();

    // Copies the file chosen to the root of drive c:.
    void choose() override;
};

} // namespace hueloom::config_tools
