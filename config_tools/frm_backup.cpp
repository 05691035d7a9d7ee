#include "frm_backup.h"

#include "browser_designs.h"
#include "config_rules.h"
#include "files/file_ops.h"
#include "forms/message_box.h"
#include "write_rules.h"

namespace hueloom::config_tools {

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view kDriveList = "drvDrive";
constexpr std::string_view kFolderList = "dirDirectory";
constexpr std::string_view kFileList = "filFile";
constexpr BrowserLists kLists{kDriveList, kFolderList, kFileList};

constexpr auto kAlreadyTheBackupMessage = "Already the Backup .cfg";

QString backedUpMessage(ConfigFile file) {
    return file == ConfigFile::Main ? u"Quake4Config Backed up to c:\\"_s
                                    : u"autoexec.cfg Backed up to c:\\"_s;
}

QString notMadeMessage(const QString& source, const QString& destination, const QString& reason) {
    return u"The backup was not made: could not copy %1 to %2: %3"_s.arg(source, destination,
                                                                         reason);
}

QString rootRefusedMessage(const QString& source, const QString& destination,
                           const QString& reason) {
    return u"The backup was not made: Windows refused to create %1 (%2). A standard account "
           u"may not create files in the root of drive C:. Run Hueloom as administrator to "
           u"back up there, or copy %3 to a folder of your own."_s.arg(destination, reason, source);
}

} // namespace

FrmBackup::FrmBackup()
    : BrowserWindow(backupWindowDesign(), kLists, this,
                    Handlers<FrmBackup>{&FrmBackup::Form_Load, &FrmBackup::drvDrive_Change,
                                        &FrmBackup::dirDirectory_Change,
                                        &FrmBackup::filFile_Click}) {}

void FrmBackup::Form_Load() {
    selectLoadDrive();
}

void FrmBackup::drvDrive_Change() {
    folderListFollowsDrive();
}

void FrmBackup::dirDirectory_Change() {
    fileListFollowsFolder();
}

void FrmBackup::filFile_Click() {
    fileClicked();
}

void FrmBackup::choose() {
    // "Already the Backup .cfg" is kept for what it says, the chosen file
    // being the backup itself; any other failure says that no backup was
    // made, and why.
    const forms::FileList files = form().fileList(kFileList);
    const ConfigFile file = configFileKind(files.fileName());
    const QString source = chosenFilePath(files.path(), files.fileName());
    const std::optional<QString> destination = backupDestination(files::driveTable(), file);
    if (!destination) {
        forms::messageBox(notMadeMessage(source, u"c:\\"_s, u"there is no drive c:"_s));
        return;
    }
    const files::FileResult result = files::replaceWithCopy(source, *destination);
    if (result.ok())
        forms::messageBox(backedUpMessage(file));
    else if (result.error == files::FileError::SameFile)
        forms::messageBox(QString::fromLatin1(kAlreadyTheBackupMessage));
    else if (result.denied && result.path == *destination && windowsPlaces().systemDriveRootLocked)
        forms::messageBox(rootRefusedMessage(source, *destination, result.reason));
    else
        forms::messageBox(notMadeMessage(source, *destination, result.reason));
}

} // namespace hueloom::config_tools
