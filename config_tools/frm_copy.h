#pragma once

// "Copy Quake4Config": browse to a configuration file and append the
// previewed bind line to it.

#include "browser_window.h"
#include "config_rules.h"
#include "files/file_ops.h"

#include <QString>

#include <functional>
#include <optional>

namespace hueloom::config_tools {

class FrmCopy : public BrowserWindow {
public:
    // readPreview: the main window's preview box as it is now, handed in by
    // the program.
    explicit FrmCopy(std::function<PreviewAtChoice()> readPreview);

private:
    // The handlers of the form's events.
    void Form_Load();
    void drvDrive1_Change();
    void dirDirectory1_Change();
    void filFile1_Click();

    // Appends the preview's line to the file chosen.
    void choose() override;

    // Where a click's line goes, as the player answered for the file chosen:
    // that file, its copy in the VirtualStore, or the same folder's
    // autoexec.cfg. Kept for the click's second attempt at the same file.
    struct Destination {
        QString chosen;
        QString path;
        ConfigFile file = ConfigFile::None;
    };

    std::optional<files::FileResult> appendBind(std::optional<Destination>& decided);
    static std::optional<Destination> destinationFor(const QString& chosen, ConfigFile file);

    std::function<PreviewAtChoice()> m_readPreview;
};

} // namespace hueloom::config_tools
