#pragma once

// "Copy Quake4Config": browse to a configuration file and append the
// previewed bind line to it.

#include "config_rules.h"
#include "files/file_ops.h"
#include "forms/form.h"

#include <QString>

#include <functional>
#include <optional>

namespace hueloom::config_tools {

class FrmCopy {
public:
    // readPreview: the main window's preview box as it is now, handed in by
    // the program.
    explicit FrmCopy(std::function<PreviewAtChoice()> readPreview);

    forms::Form& form() { return m_form; }

    void Form_Load();
    void drvDrive1_Change();
    void dirDirectory1_Change();
    void filFile1_Click();

private:
    std::optional<files::FileResult> appendBind();

    forms::Form m_form;
    std::function<PreviewAtChoice()> m_readPreview;
};

} // namespace hueloom::config_tools
