#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace hueloom::forms {

namespace {

MessageSink& sink() {
    static MessageSink current;
    return current;
}

QuestionSink& questionSink() {
    static QuestionSink current;
    return current;
}

int showRealBox(const QString& text, QMessageBox::StandardButtons buttons) {
    const QString title = QApplication::applicationDisplayName();
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons);
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(QApplication::windowIcon());
    if (buttons & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    // Plain buttons, as on the classic boxes, without the style's stock icons.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // Short messages would make a box too narrow for its title bar to show
    // the application's title; a spacer keeps it wide enough.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = std::max(240, box.fontMetrics().horizontalAdvance(title) + 160);
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box.exec();
}

} // namespace

void messageBox(const QString& text) {
    if (sink())
        sink()(text);
    else
        showRealBox(text, QMessageBox::Ok);
}

MessageSink setMessageSink(MessageSink replacement) {
    return std::exchange(sink(), std::move(replacement));
}

Answer askYesNoCancel(const QString& text) {
    if (questionSink())
        return questionSink()(text);
    switch (showRealBox(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QuestionSink setQuestionSink(QuestionSink replacement) {
    return std::exchange(questionSink(), std::move(replacement));
}

MessageRecorder::MessageRecorder() {
    m_previous = setMessageSink([this](const QString& text) {
        messages.append(text);
        if (onMessage)
            onMessage(text);
    });
    m_previousQuestions = setQuestionSink([this](const QString& text) {
        messages.append(text);
        questions.append(text);
        if (onMessage)
            onMessage(text);
        return answer;
    });
}

MessageRecorder::~MessageRecorder() {
    setMessageSink(std::move(m_previous));
    setQuestionSink(std::move(m_previousQuestions));
}

} // namespace hueloom::forms
