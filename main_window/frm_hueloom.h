#pragma once

// The main window: composing the name, previewing the bind line, and the
// buttons that open the other windows.

#include "forms/form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace hueloom::main_window {

// How the main window reaches the other windows; handed in by the program.
struct MainWindowLinks {
    std::function<void()> showCustomColours;
    std::function<void()> showCopy;
    std::function<void()> showBackup;
};

inline constexpr auto kEmptyPreviewMessage =
    "You must have something in the preview bind window first!";

class FrmHueloom {
public:
    explicit FrmHueloom(MainWindowLinks links);

    forms::Form& form() { return m_form; }

    // Appends a code to the very end of the name, whatever the caret or the
    // selection, and gives the name box the focus (activating this window).
    // Opens the window first if the player has closed it.
    void AppendNameCode(const QString& code);

    // The preview box's text, or nothing when the window is closed.
    std::optional<QString> previewText() const;

    void color_Click(std::int16_t index);
    void cmdIcon_Click(std::int16_t index);
    void cmdGradientstart_Click(std::int16_t index);
    void cmdGradientfinish_Click(std::int16_t index);
    void cmdClear_Click();
    void txtNamebox_GotFocus();
    void cmdGenerate_Click();
    void txtBindDisplay_GotFocus();
    void txtPreview_GotFocus();
    void CustomColors_Click();
    void Cfgfile_Click();
    void cmdBackup_Click();
    void cmdExit_Click();

private:
    void selectAll(std::string_view box);

    forms::Form m_form;
    MainWindowLinks m_links;
};

} // namespace hueloom::main_window
