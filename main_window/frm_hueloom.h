#pragma once

// The main window: composing the name, previewing the bind line, and the
// buttons that open the other windows.

#include "forms/form.h"
#include "game_text/encoded_name.h"

#include <QRect>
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
    // The in-game preview, from the name box's menu.
    std::function<void()> showPreview;
    // The name or the key changed, or the window closed.
    std::function<void()> textsChanged;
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
    // The name box's and the key box's texts, or nothing when closed.
    std::optional<QString> nameText() const;
    std::optional<QString> keyText() const;
    // The name box's text as the game's bytes, made once after each change
    // of the name and shared by everything that reads the name; nullptr
    // while the window is closed.
    const game_text::EncodedName* encodedName();
    // Where the name box and the key box are on the screen, together: what a
    // window opening beside this one must leave in view. Empty while closed.
    QRect typingBoxes() const;
    // Puts a new name in the name box as one edit the player can undo.
    void replaceName(const QString& name);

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
    void textsChanged();

    forms::Form m_form;
    MainWindowLinks m_links;
    std::optional<game_text::EncodedName> m_encodedName;
};

} // namespace hueloom::main_window
