#pragma once

// A window kind with one shared instance for the whole run. The instance is
// either open (its controls exist) or closed; opening builds every control
// from the design and then runs the load step, closing discards the controls.
// Handlers are bound once by name and routed to each new set of controls.

#include "controls.h"
#include "design.h"

#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace hueloom::forms {

class FormWindow;
struct Routes;

using Handler = std::function<void()>;
using IndexedHandler = std::function<void(std::int16_t index)>;

class Form {
public:
    explicit Form(const WindowDesign& design);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const WindowDesign& design() const { return m_design; }

    void onLoad(Handler handler);
    void onClick(std::string_view control, Handler handler);
    void onClick(std::string_view group, IndexedHandler handler);
    void onChange(std::string_view control, Handler handler);
    void onGotFocus(std::string_view control, Handler handler);
    // Runs when the window closes, whoever closes it.
    void onClose(Handler handler);
    // Adds an entry at the top of a text box's right-click menu, above the
    // standard editing entries.
    void addContextEntry(std::string_view control, const QString& text, Handler handler);

    // Opens the window when it is closed, then makes it visible and active.
    // Returns at once; no window is blocked and no owner is set.
    void show();
    void close();
    bool isOpen() const;
    // Brings an open window to the front without making it the active one.
    void raise();

    TextBox textBox(std::string_view name) const { return {*this, name}; }
    DriveList driveList(std::string_view name) const { return {*this, name}; }
    FolderList folderList(std::string_view name) const { return {*this, name}; }
    FileList fileList(std::string_view name) const { return {*this, name}; }

    // The top-level widget while open, else null. For the runtime, the lists
    // and tests; window code works through the handles above.
    QWidget* window() const;
    // The control of that name (and group index) while open, else null.
    QWidget* control(std::string_view name, int index = kNoIndex) const;
    // Where the control is on the screen while open, else an empty rectangle.
    QRect controlOnScreen(std::string_view name, int index = kNoIndex) const;
    // Like control(), but a missing window or control is an error.
    QWidget* requireControl(std::string_view name, int index = kNoIndex) const;

    // Runs one handler behind the error boundary: an exception that escapes
    // it is reported in a message box and the program goes on.
    static void dispatch(const Handler& handler);

    // Closes every open window at once, asking nothing, and ends the event loop.
    static void endProgram();

private:
    void open();

    const WindowDesign& m_design;
    // Cleared when the window closes, and by Qt when anything else deletes it.
    QPointer<FormWindow> m_window;
    std::unique_ptr<Routes> m_routes;
};

// The name a control gets as its object name: the control name, and for a
// member of a group the name, an underscore and the index ("color_9").
QString controlObjectName(std::string_view name, int index);

} // namespace hueloom::forms
