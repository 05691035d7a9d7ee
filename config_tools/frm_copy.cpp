#include "frm_copy.h"

#include "bind_record.h"
#include "browser_designs.h"
#include "config_rules.h"
#include "forms/message_box.h"
#include "running_game/running_game.h"
#include "write_rules.h"

#include <QDir>
#include <QFileInfo>

namespace hueloom::config_tools {

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view kDriveList = "drvDrive1";
constexpr std::string_view kFolderList = "dirDirectory1";
constexpr std::string_view kFileList = "filFile1";
constexpr BrowserLists kLists{kDriveList, kFolderList, kFileList};

// More than a config file of binds and settings ever holds (a few
// kilobytes); past it the warning reads no further.
constexpr qint64 kMostAutoExecBytes = 1024 * 1024;

constexpr auto kNoBindMessage = "You must have something in the preview bind window first!";

QString partlyWrittenMessage(const files::FileResult& failure) {
    return u"The bind may be only partly written to %1, which could not be put back as it "
           u"was: %2"_s.arg(failure.path, failure.reason);
}

QString copiedMessage(ConfigFile file) {
    return u"Name bind Copied to "_s + configFileName(file);
}

QString notWrittenMessage(const files::FileResult& failure) {
    if (failure.denied) {
        if (const std::optional<QString> folder =
                programFilesFolderOf(failure.path, windowsPlaces()))
            return u"The bind was not written to %1: Windows refused to change it (%2). The "
                   u"game's folder lies under %3, which Windows keeps read-only for a standard "
                   u"account. Run Hueloom as administrator, or install the game in a folder "
                   u"of your own."_s.arg(failure.path, failure.reason, *folder);
    }
    return u"The bind was not written to %1: %2"_s.arg(failure.path, failure.reason);
}

QString virtualStoreQuestion(const QString& chosen, const QString& copy) {
    return u"The game does not read %1. Windows keeps the game's own copy of this file in %2, "
           u"because the game may not change files under Program Files, and the game reads "
           u"that copy.\n\nYes: write the bind to the copy the game reads.\nNo: write it to "
           u"the file chosen.\nCancel: write nothing."_s.arg(chosen, copy);
}

QString runningGameQuestion() {
    return u"Quake 4 is running. It rewrites Quake4Config.cfg when it quits, and a line added "
           u"now would be lost.\n\nYes: write the bind to autoexec.cfg in the same folder, "
           u"which the game reads last and never rewrites.\nNo: write it to Quake4Config.cfg "
           u"all the same.\nCancel: write nothing."_s;
}

QString sameFolderFile(const QString& path, const char* name) {
    return QDir::toNativeSeparators(QFileInfo(path).dir().filePath(QString::fromLatin1(name)));
}

// The game reads autoexec.cfg after Quake4Config.cfg, so a bind of the same
// key there undoes the line just written.
void warnIfAutoExecBindsTheKey(const QString& config, const QString& line) {
    const std::optional<QString> key = boundKey(line);
    if (!key)
        return;
    // On the GUI thread, right after the success message: a FIFO or a device
    // under the name is skipped unopened, and a huge file costs at most the
    // bound.
    const files::FileStart autoExec =
        files::readFileStart(sameFolderFile(config, kAutoExecName), kMostAutoExecBytes);
    if (!autoExec.result.ok())
        return;
    if (bindsKey(autoExec.bytes, *key))
        forms::messageBox(
            u"autoexec.cfg in the same folder binds %1 too. The game reads it "
            u"after Quake4Config.cfg, so its line for %1 is the one that counts."_s.arg(*key));
}

} // namespace

FrmCopy::FrmCopy(std::function<PreviewAtChoice()> readPreview)
    : BrowserWindow(copyWindowDesign(), kLists, this,
                    Handlers<FrmCopy>{&FrmCopy::Form_Load, &FrmCopy::drvDrive1_Change,
                                      &FrmCopy::dirDirectory1_Change, &FrmCopy::filFile1_Click})
    , m_readPreview(std::move(readPreview)) {}

void FrmCopy::Form_Load() {
    selectLoadDrive();
}

void FrmCopy::drvDrive1_Change() {
    folderListFollowsDrive();
}

void FrmCopy::dirDirectory1_Change() {
    fileListFollowsFolder();
}

void FrmCopy::filFile1_Click() {
    fileClicked();
}

void FrmCopy::choose() {
    // The first failure answers with the name check's message and then
    // tries once more from the start. Each attempt appends the whole line or
    // nothing, so the second can neither double nor split it; an attempt
    // that could not be taken back is not followed by another.
    std::optional<Destination> decided;
    const std::optional<files::FileResult> first = appendBind(decided);
    if (!first)
        return;
    if (first->error == files::FileError::Incomplete) {
        forms::messageBox(partlyWrittenMessage(*first));
        return;
    }
    forms::messageBox(QString::fromLatin1(kNotValidConfigMessage));
    if (const std::optional<files::FileResult> second = appendBind(decided)) {
        forms::messageBox(second->error == files::FileError::Incomplete
                              ? partlyWrittenMessage(*second)
                              : notWrittenMessage(*second));
    }
}

// Appends the preview's text of this moment to the configuration file chosen
// now and reports it; returns the failure, if there was one. Once the line
// is written, nothing here can count as a failure and lead to a second line.
std::optional<files::FileResult> FrmCopy::appendBind(std::optional<Destination>& decided) {
    forms::FileList files = form().fileList(kFileList);
    const ConfigFile file = configFileKind(files.fileName());
    if (file == ConfigFile::None)
        return std::nullopt;
    const std::optional<QString> line = lineToCopy(m_readPreview());
    if (!line) {
        forms::messageBox(QString::fromLatin1(kNoBindMessage));
        return std::nullopt;
    }
    const QString chosen = chosenFilePath(files.path(), files.fileName());
    if (!decided || decided->chosen != chosen) {
        decided = destinationFor(chosen, file);
        if (!decided)
            return std::nullopt;
    }
    const bool existed = QFileInfo::exists(decided->path);
    const files::FileResult result =
        files::appendToFile(decided->path, bindRecord(*line), kLineBreak);
    if (!result.ok())
        return result;
    // autoexec.cfg made beside the file chosen joins the list at once.
    if (!existed)
        files.showCreated(decided->path);
    forms::messageBox(copiedMessage(decided->file));
    if (decided->file == ConfigFile::Main)
        warnIfAutoExecBindsTheKey(decided->path, *line);
    return std::nullopt;
}

// Asks where the line goes when the file chosen is not the one the game
// reads, or when the game is about to rewrite it; nothing when the player
// cancels.
std::optional<FrmCopy::Destination> FrmCopy::destinationFor(const QString& chosen,
                                                            ConfigFile file) {
    Destination destination{chosen, chosen, file};
    if (const std::optional<QString> copy = virtualStoreCopyOf(chosen, windowsPlaces());
        copy && QFileInfo(*copy).isFile()) {
        switch (forms::askYesNoCancel(virtualStoreQuestion(chosen, *copy))) {
        case forms::Answer::Yes:
            destination.path = *copy;
            break;
        case forms::Answer::No:
            break;
        case forms::Answer::Cancel:
            return std::nullopt;
        }
    }
    if (file == ConfigFile::Main && running_game::gameIsRunning()) {
        switch (forms::askYesNoCancel(runningGameQuestion())) {
        case forms::Answer::Yes:
            destination.path = sameFolderFile(destination.path, kAutoExecName);
            destination.file = ConfigFile::AutoExec;
            break;
        case forms::Answer::No:
            break;
        case forms::Answer::Cancel:
            return std::nullopt;
        }
    }
    return destination;
}

} // namespace hueloom::config_tools
