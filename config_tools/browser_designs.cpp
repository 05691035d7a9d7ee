#include "browser_designs.h"

#include <array>

namespace hueloom::config_tools {

namespace {

using forms::Alignment;
using forms::ControlDesign;
using forms::ControlKind;

constexpr ControlDesign label(std::string_view name, std::string_view text, Alignment alignment,
                              int top, int width, int height, int tab, bool wordWrap = false) {
    return {.name = name,
            .kind = ControlKind::Label,
            .text = text,
            .left = 240,
            .top = top,
            .width = width,
            .height = height,
            .tabPosition = tab,
            .alignment = alignment,
            .wordWrap = wordWrap};
}

constexpr ControlDesign list(std::string_view name, ControlKind kind, int top, int height, int tab,
                             std::string_view accessibleName, std::string_view description) {
    return {.name = name,
            .kind = kind,
            .left = 240,
            .top = top,
            .width = 4215,
            .height = height,
            .tabPosition = tab,
            .accessibleName = accessibleName,
            .description = description};
}

constexpr std::string_view kDriveListName = "Drive";
constexpr std::string_view kDriveListDescription = "The drive whose folders the folder list shows";
constexpr std::string_view kFolderListName = "Folder";
constexpr std::string_view kFolderListDescription =
    "The folders from the drive's root down to the current one, then the ones in it; "
    "Enter or a double-click opens a folder";
constexpr std::string_view kFileListName = "Files";

// The drive list comes first in the tab order and takes the focus.
constexpr std::array kCopyControls{
    label("Label1", "Please select your Cfg file you wish to Copy too.", Alignment::Centre, 120,
          4215, 255, 3),
    // Two text lines high: the example wraps at a blank.
    label("Label2", "Example :  C:\\Program Files\\id Software\\Quake 4\\q4base\\", Alignment::Left,
          480, 4335, 495, 2, true),
    list("drvDrive1", ControlKind::DriveList, 960, 315, 0, kDriveListName, kDriveListDescription),
    list("dirDirectory1", ControlKind::FolderList, 1320, 1890, 1, kFolderListName,
         kFolderListDescription),
    list("filFile1", ControlKind::FileList, 3360, 1650, 4, kFileListName,
         "The files of the folder; choosing Quake4Config.cfg or autoexec.cfg appends the bind line "
         "to it"),
};

// The file list comes first in the tab order and takes the focus.
constexpr std::array kBackupControls{
    label("Label1", "Please select your Cfg file you wish to backup.", Alignment::Centre, 120, 4215,
          255, 3),
    label("Label2", "Files will be backed up to your c:\\", Alignment::Centre, 480, 4215, 255, 4),
    list("drvDrive", ControlKind::DriveList, 840, 315, 2, kDriveListName, kDriveListDescription),
    list("dirDirectory", ControlKind::FolderList, 1200, 1890, 1, kFolderListName,
         kFolderListDescription),
    list("filFile", ControlKind::FileList, 3240, 1650, 0, kFileListName,
         "The files of the folder; choosing Quake4Config.cfg or autoexec.cfg copies it to c:\\"),
};

constexpr forms::WindowDesign kCopyDesign{.name = "frmCopy",
                                          .caption = "Copy Quake4Config",
                                          .clientWidth = 4695,
                                          .clientHeight = 5175,
                                          .controls = kCopyControls};

constexpr forms::WindowDesign kBackupDesign{.name = "frmBackup",
                                            .caption = "Backup Quake4Config",
                                            .clientWidth = 4680,
                                            .clientHeight = 5040,
                                            .controls = kBackupControls};

} // namespace

const forms::WindowDesign& copyWindowDesign() {
    return kCopyDesign;
}

const forms::WindowDesign& backupWindowDesign() {
    return kBackupDesign;
}

} // namespace hueloom::config_tools
