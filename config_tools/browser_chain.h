#pragma once

// The steps both browser windows take to keep their three lists in step,
// each window with its own control names.

#include "forms/form.h"

#include <string_view>

namespace hueloom::config_tools {

struct BrowserLists {
    std::string_view drives;
    std::string_view folders;
    std::string_view files;
};

// The load step: the drive at position 1 (or the only one).
void selectLoadDrive(forms::Form& form, const BrowserLists& lists);

// A new drive moves the folder list to that drive's current folder.
void folderListFollowsDrive(forms::Form& form, const BrowserLists& lists);

// A new folder moves the file list to it.
void fileListFollowsFolder(forms::Form& form, const BrowserLists& lists);

} // namespace hueloom::config_tools
