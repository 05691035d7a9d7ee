#pragma once

// Handles on the controls of an open window, addressed by name. A handle
// finds its control anew on every call, so it never outlives what it
// points to; a window that is closed, or a control it lacks, is an error.

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

namespace hueloom::forms {

class Form;
class DriveListBox;
class FolderListBox;
class FileListBox;

template <typename Widget> class Control {
public:
    Control(const Form& form, std::string_view name)
        : m_form(&form)
        , m_name(name) {}

protected:
    // Defined in controls.cpp for each kind of control.
    Widget* widget() const;

private:
    const Form* m_form;
    std::string m_name;
};

// A single-line text box.
class TextBox : public Control<QLineEdit> {
public:
    using Control::Control;

    QString text() const;
    void setText(const QString& text);
    // Replaces the whole text as one edit that the player's Ctrl+Z in the
    // box takes back (setText starts the box's undo history afresh).
    void replaceAllAsEdit(const QString& text);
    int selStart() const;
    int selLength() const;
    void setSelStart(int start);
    void setSelLength(int length);
    void setFocus();
};

// A drive list. Entries are counted from 0; selecting another drive raises
// the list's Change at once.
class DriveList : public Control<DriveListBox> {
public:
    using Control::Control;

    int listCount() const;
    int listIndex() const;
    void setListIndex(int position);
    // The current drive's name, "c:".
    QString drive() const;
};

// A folder list. Its path is the current folder; setting it (a drive's name
// stands for that drive's current folder) raises Change at once when the
// folder differs.
class FolderList : public Control<FolderListBox> {
public:
    using Control::Control;

    QString path() const;
    void setPath(const QString& path);
};

// A file list: the files of its path, and the name of the selected one
// (empty when none is).
class FileList : public Control<FileListBox> {
public:
    using Control::Control;

    QString path() const;
    void setPath(const QString& path);
    QString fileName() const;
    // Adds a file the program made in the folder shown, keeping the
    // selection; nothing watches the folder for others.
    void showCreated(const QString& filePath);
};

} // namespace hueloom::forms
