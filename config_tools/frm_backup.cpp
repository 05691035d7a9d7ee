#include "frm_backup.h"

#include "browser_chain.h"
#include "browser_designs.h"
#include "config_rules.h"
#include "files/file_ops.h"
#include "forms/message_box.h"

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

} // namespace

FrmBackup::FrmBackup()
    : m_form(backupWindowDesign()) {
    m_form.onLoad([this] { Form_Load(); });
    m_form.onChange(kDriveList, [this] { drvDrive_Change(); });
    m_form.onChange(kFolderList, [this] { dirDirectory_Change(); });
    m_form.onClick(kFileList, [this] { filFile_Click(); });
}

void FrmBackup::Form_Load() {
    selectLoadDrive(m_form, kLists);
}

void FrmBackup::drvDrive_Change() {
    folderListFollowsDrive(m_form, kLists);
}

void FrmBackup::dirDirectory_Change() {
    fileListFollowsFolder(m_form, kLists);
}

void FrmBackup::filFile_Click() {
    if (configFileKind(m_form.fileList(kFileList).fileName()) == ConfigFile::None) {
        forms::messageBox(QString::fromLatin1(kNotValidConfigMessage));
        return;
    }
    // "Already the Backup .cfg" is kept for what it says, the chosen file
    // being the backup itself; any other failure says that no backup was
    // made, and why.
    const forms::FileList files = m_form.fileList(kFileList);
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
    else
        forms::messageBox(notMadeMessage(source, *destination, result.reason));
}

} // namespace hueloom::config_tools
