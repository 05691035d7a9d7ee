#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace hueloom::forms {

namespace {

MessageSink& sink() {
    static MessageSink current;
    return current;
}

void showRealBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(QApplication::windowIcon());
    box.exec();
}

} // namespace

void messageBox(const QString& text) {
    if (sink())
        sink()(text);
    else
        showRealBox(text);
}

MessageSink setMessageSink(MessageSink replacement) {
    return std::exchange(sink(), std::move(replacement));
}

MessageRecorder::MessageRecorder() {
    m_previous = setMessageSink([this](const QString& text) {
        messages.append(text);
        if (onMessage)
            onMessage(text);
    });
}

MessageRecorder::~MessageRecorder() {
    setMessageSink(std::move(m_previous));
}

} // namespace hueloom::forms
