#include "controls.h"

#include "form.h"
#include "lists_p.h"
#include "widgets_p.h"

#include <QLineEdit>

#include <algorithm>
#include <stdexcept>

namespace hueloom::forms {

template <typename Widget> Widget* Control<Widget>::widget() const {
    auto* widget = qobject_cast<Widget*>(m_form->requireControl(m_name));
    if (!widget)
        throw std::logic_error("The control " + m_name + " is not of the kind asked for.");
    return widget;
}

template class Control<QLineEdit>;
template class Control<DriveListBox>;
template class Control<FolderListBox>;
template class Control<FileListBox>;

QString TextBox::text() const {
    return widget()->text();
}

void TextBox::setText(const QString& text) {
    widget()->setText(singleLine(text));
}

void TextBox::replaceAllAsEdit(const QString& text) {
    QLineEdit* edit = widget();
    edit->selectAll();
    edit->insert(singleLine(text));
}

int TextBox::selStart() const {
    const QLineEdit* edit = widget();
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TextBox::selLength() const {
    return int(widget()->selectedText().size());
}

void TextBox::setSelStart(int start) {
    QLineEdit* edit = widget();
    edit->deselect();
    edit->setCursorPosition(std::clamp(start, 0, int(edit->text().size())));
}

void TextBox::setSelLength(int length) {
    QLineEdit* edit = widget();
    const int start = selStart();
    const int end = std::clamp(start + length, 0, int(edit->text().size()));
    if (end == start)
        edit->setCursorPosition(start);
    else
        edit->setSelection(start, end - start);
}

void TextBox::setFocus() {
    widget()->setFocus(Qt::OtherFocusReason);
}

int DriveList::listCount() const {
    return widget()->listCount();
}

int DriveList::listIndex() const {
    return widget()->listIndex();
}

void DriveList::setListIndex(int position) {
    widget()->setListIndex(position);
}

QString DriveList::drive() const {
    return widget()->drive();
}

QString FolderList::path() const {
    return widget()->path();
}

void FolderList::setPath(const QString& path) {
    widget()->setPath(path);
}

QString FileList::path() const {
    return widget()->path();
}

void FileList::setPath(const QString& path) {
    widget()->setPath(path);
}

QString FileList::fileName() const {
    return widget()->fileName();
}

void FileList::showCreated(const QString& filePath) {
    widget()->showCreated(filePath);
}

} // namespace hueloom::forms
