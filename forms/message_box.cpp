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

void showRealBox(const QString& text) {
    const QString title = QApplication::applicationDisplayName();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(QApplication::windowIcon());
    // A plain OK, as on the classic boxes, without the style's stock icon.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setIcon(QIcon());
    // Short messages would make a box too narrow for its title bar to show
    // the application's title; a spacer keeps it wide enough.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = std::max(240, box.fontMetrics().horizontalAdvance(title) + 160);
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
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
