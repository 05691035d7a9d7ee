#include "browser_chain.h"

#include "config_rules.h"

namespace hueloom::config_tools {

void selectLoadDrive(forms::Form& form, const BrowserLists& lists) {
    forms::DriveList drives = form.driveList(lists.drives);
    if (const std::optional<int> position = loadDrivePosition(drives.listCount()))
        drives.setListIndex(*position);
}

void folderListFollowsDrive(forms::Form& form, const BrowserLists& lists) {
    form.folderList(lists.folders).setPath(form.driveList(lists.drives).drive());
}

void fileListFollowsFolder(forms::Form& form, const BrowserLists& lists) {
    form.fileList(lists.files).setPath(form.folderList(lists.folders).path());
}

} // namespace hueloom::config_tools
