#include "frm_copy.h"

#include "bind_record.h"
#include "browser_chain.h"
#include "browser_designs.h"
#include "config_rules.h"
#include "forms/message_box.h"

namespace hueloom::config_tools {

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view kDriveList = "drvDrive1";
constexpr std::string_view kFolderList = "dirDirectory1";
constexpr std::string_view kFileList = "filFile1";
constexpr BrowserLists kLists{kDriveList, kFolderList, kFileList};

constexpr auto kNoBindMessage = "You must have something in the preview bind window first!";

QString partlyWrittenMessage(const files::FileResult& failure) {
    return u"The bind may be only partly written to %1, which could not be put back as it "
           u"was: %2"_s.arg(failure.path, failure.reason);
}

QString copiedMessage(ConfigFile file) {
    return u"Name bind Copied to "_s + configFileName(file);
}

} // namespace

FrmCopy::FrmCopy(std::function<PreviewAtChoice()> readPreview)
    : m_form(copyWindowDesign())
    , m_readPreview(std::move(readPreview)) {
    m_form.onLoad([this] { Form_Load(); });
    m_form.onChange(kDriveList, [this] { drvDrive1_Change(); });
    m_form.onChange(kFolderList, [this] { dirDirectory1_Change(); });
    m_form.onClick(kFileList, [this] { filFile1_Click(); });
}

void FrmCopy::Form_Load() {
    selectLoadDrive(m_form, kLists);
}

void FrmCopy::drvDrive1_Change() {
    folderListFollowsDrive(m_form, kLists);
}

void FrmCopy::dirDirectory1_Change() {
    fileListFollowsFolder(m_form, kLists);
}

void FrmCopy::filFile1_Click() {
    if (configFileKind(m_form.fileList(kFileList).fileName()) == ConfigFile::None) {
        forms::messageBox(QString::fromLatin1(kNotValidConfigMessage));
        return;
    }
    // The first failure answers with the name check's message and then
    // tries once more from the start. Each attempt appends the whole line or
    // nothing, so the second can neither double nor split it; an attempt
    // that could not be taken back is not followed by another.
    const std::optional<files::FileResult> first = appendBind();
    if (!first)
        return;
    if (first->error == files::FileError::Incomplete) {
        forms::messageBox(partlyWrittenMessage(*first));
        return;
    }
    forms::messageBox(QString::fromLatin1(kNotValidConfigMessage));
    if (const std::optional<files::FileResult> second = appendBind()) {
        forms::messageBox(
            second->error == files::FileError::Incomplete
                ? partlyWrittenMessage(*second)
                : u"The bind was not written to %1: %2"_s.arg(second->path, second->reason));
    }
}

// Appends the preview's text of this moment to the configuration file chosen
// now and reports it; returns the failure, if there was one. Once the line
// is written, nothing here can count as a failure and lead to a second line.
std::optional<files::FileResult> FrmCopy::appendBind() {
    const forms::FileList files = m_form.fileList(kFileList);
    const ConfigFile file = configFileKind(files.fileName());
    if (file == ConfigFile::None)
        return std::nullopt;
    const std::optional<QString> line = lineToCopy(m_readPreview());
    if (!line) {
        forms::messageBox(QString::fromLatin1(kNoBindMessage));
        return std::nullopt;
    }
    const QString path = chosenFilePath(files.path(), files.fileName());
    const files::FileResult result = files::appendToFile(path, bindRecord(*line), kLineBreak);
    if (!result.ok())
        return result;
    forms::messageBox(copiedMessage(file));
    return std::nullopt;
}

} // namespace hueloom::config_tools
