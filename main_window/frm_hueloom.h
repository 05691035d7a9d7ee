#pragma once

// The main window: composing the name, previewing the bind line, and the
// buttons that open the other windows.

#include "forms/form.h"

#include <QMetaObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace hueloom::game_text {
class NameModel;
}

namespace hueloom::main_window {

// How the main window reaches the other windows; handed in by the program.
struct MainWindowLinks {
    std::function<void()> showCustomColours;
    std::function<void()> showCopy;
    std::function<void()> showBackup;
    // The in-game preview, from the name box's menu.
    std::function<void()> showPreview;
};

inline constexpr auto kEmptyPreviewMessage =
    "You must have something in the preview bind window first!";

class FrmHueloom {
public:
    // The window writes its name and key boxes into the model as they
    // change (no name while it is closed), and takes a name another window
    // writes there into its name box as one edit the player can undo.
    FrmHueloom(MainWindowLinks links, game_text::NameModel& name);
    ~FrmHueloom();
    FrmHueloom(const FrmHueloom&) = delete;
    FrmHueloom& operator=(const FrmHueloom&) = delete;

    forms::Form& form() { return m_form; }

    // Appends a code to the very end of the name, whatever the caret or the
    // selection, and gives the name box the focus (activating this window).
    // Opens the window first if the player has closed it.
    void AppendNameCode(const QString& code);

    // The preview box's text, or nothing when the window is closed.
    std::optional<QString> previewText() const;
    // The name box's and the key box's texts, or nothing when closed.
    std::optional<QString> nameText() const;
    std::optional<QString> keyText() const;
    // Where the name box and the key box are on the screen, together: what a
    // window opening beside this one must leave in view. Empty while closed.
    QRect typingBoxes() const;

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
    std::optional<QString> boxText(std::string_view box) const;
    // The boxes into the model, and a name from elsewhere into the box.
    void writeName();
    void takeName();

    // Before the form, whose handlers write it while the form goes.
    game_text::NameModel& m_name;
    forms::Form m_form;
    MainWindowLinks m_links;
    QMetaObject::Connection m_nameFromElsewhere;
};

} // namespace hueloom::main_window
