#include "browser_window.h"

#include "config_rules.h"
#include "forms/message_box.h"

namespace hueloom::config_tools {

void BrowserWindow::selectLoadDrive() {
    config_tools::selectLoadDrive(m_form, m_lists);
}

void BrowserWindow::folderListFollowsDrive() {
    config_tools::folderListFollowsDrive(m_form, m_lists);
}

void BrowserWindow::fileListFollowsFolder() {
    config_tools::fileListFollowsFolder(m_form, m_lists);
}

void BrowserWindow::fileClicked() {
    if (configFileKind(m_form.fileList(m_lists.files).fileName()) == ConfigFile::None) {
        forms::messageBox(QString::fromLatin1(kNotValidConfigMessage));
        return;
    }
    choose();
}

} // namespace hueloom::config_tools
