#pragma once

// A window kind with one shared instance for the whole run. The instance is
// either open (its controls exist) or closed; opening builds every control
// from the design and then runs the load step, closing discards the controls.
// Handlers are bound once by name and routed to each new set of controls.

#include "design.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace hueloom::forms {

class Form;
class FormWindow;

using Handler = std::function<void()>;
using IndexedHandler = std::function<void(std::int16_t index)>;

// A single-line text box of an open window, addressed by name.
class TextBox {
public:
    TextBox(Form& form, std::string_view name);

    QString text() const;
    void setText(const QString& text);
    int selStart() const;
    int selLength() const;
    void setSelStart(int start);
    void setSelLength(int length);
    void setFocus();

private:
    Form& m_form;
    std::string m_name;
};

// The drive list of an open window, addressed by name. Entries are counted
// from 0; selecting another drive raises the list's Change at once.
class DriveList {
public:
    DriveList(Form& form, std::string_view name);

    int listCount() const;
    int listIndex() const;
    void setListIndex(int position);
    // The current drive's name, "c:".
    QString drive() const;

private:
    Form& m_form;
    std::string m_name;
};

// The folder list of an open window. Its path is the current folder; setting
// it (a drive's name stands for that drive's current folder) raises Change
// at once when the folder differs.
class FolderList {
public:
    FolderList(Form& form, std::string_view name);

    QString path() const;
    void setPath(const QString& path);

private:
    Form& m_form;
    std::string m_name;
};

// The file list of an open window: the files of its path, and the name of
// the selected one (empty when none is).
class FileList {
public:
    FileList(Form& form, std::string_view name);

    QString path() const;
    void setPath(const QString& path);
    QString fileName() const;

private:
    Form& m_form;
    std::string m_name;
};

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

    // Opens the window when it is closed, then makes it visible and active.
    // Returns at once; no window is blocked and no owner is set.
    void show();
    void close();
    bool isOpen() const;
    // Brings an open window to the front without making it the active one.
    void raise();
    // How many times the window has been opened; tells a window that was
    // closed and opened again from the one that stayed open.
    int openCount() const { return m_openCount; }

    TextBox textBox(std::string_view name) { return TextBox(*this, name); }
    DriveList driveList(std::string_view name) { return DriveList(*this, name); }
    FolderList folderList(std::string_view name) { return FolderList(*this, name); }
    FileList fileList(std::string_view name) { return FileList(*this, name); }

    // The top-level widget while open, else null. For the runtime, the lists
    // and tests; window code works through the handles above.
    QWidget* window() const;
    // The control of that name (and group index) while open, else null.
    QWidget* control(std::string_view name, int index = kNoIndex) const;
    // Like control(), but a missing window or control is an error.
    QWidget* requireControl(std::string_view name, int index = kNoIndex) const;

    // Runs one handler behind the error boundary: an exception that escapes
    // it is reported in a message box and the program goes on.
    static void dispatch(const Handler& handler);

    // Closes every open window at once, asking nothing, and ends the event loop.
    static void endProgram();

private:
    friend class FormWindow;

    void open();
    void build();
    void windowClosed();

    const WindowDesign& m_design;
    FormWindow* m_window = nullptr;
    int m_openCount = 0;
    Handler m_load;
    std::map<std::string, Handler, std::less<>> m_click;
    std::map<std::string, IndexedHandler, std::less<>> m_indexedClick;
    std::map<std::string, Handler, std::less<>> m_change;
    std::map<std::string, Handler, std::less<>> m_gotFocus;
};

// The name a control gets as its object name: the control name, and for a
// member of a group the name, an underscore and the index ("color_9").
QString controlObjectName(std::string_view name, int index);

} // namespace hueloom::forms
