#pragma once

// What the two browser windows share: a form of drive, folder and file
// lists kept in step, opening on the load drive, and a click on a file that
// is not a configuration file answered with "Not a Valid Config file.".
// Each window keeps its own handler names and supplies what choosing a
// configuration file does.

#include "browser_chain.h"

#include "forms/form.h"

namespace hueloom::config_tools {

class BrowserWindow {
public:
    virtual ~BrowserWindow() = default;
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    forms::Form& form() { return m_form; }

protected:
    // The window's handlers, in the order of the form's events: load, a new
    // drive, a new folder, a click on a file.
    template <typename Window> struct Handlers {
        void (Window::*load)();
        void (Window::*driveChange)();
        void (Window::*folderChange)();
        void (Window::*fileClick)();
    };

    template <typename Window>
    BrowserWindow(const forms::WindowDesign& design, const BrowserLists& lists, Window* window,
                  Handlers<Window> handlers)
        : m_form(design)
        , m_lists(lists) {
        m_form.onLoad([window, handlers] { (window->*handlers.load)(); });
        m_form.onChange(lists.drives, [window, handlers] { (window->*handlers.driveChange)(); });
        m_form.onChange(lists.folders, [window, handlers] { (window->*handlers.folderChange)(); });
        m_form.onClick(lists.files, [window, handlers] { (window->*handlers.fileClick)(); });
    }

    // The handlers' steps.
    void selectLoadDrive();
    void folderListFollowsDrive();
    void fileListFollowsFolder();
    // A configuration file is chosen; anything else is not valid.
    void fileClicked();

    // What choosing a configuration file does in this window.
    virtual void choose() = 0;

    const BrowserLists& lists() const { return m_lists; }

private:
    forms::Form m_form;
    BrowserLists m_lists;
};

} // namespace hueloom::config_tools
