#pragma once

// The program's message box: the text, an OK button, no icon and the
// application's title; it blocks until the player presses OK. Tests replace
// the real box with a recorder through the sink.

#include <QString>
#include <QStringList>

#include <functional>

namespace hueloom::forms {

using MessageSink = std::function<void(const QString& text)>;

void messageBox(const QString& text);

// Replaces what messageBox() does; an empty sink restores the real box.
// Returns the sink that was in place.
MessageSink setMessageSink(MessageSink sink);

// Records every message shown while it lives, instead of showing it.
// onMessage, when set, runs while the "box" is up, as a player would act.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages;
    std::function<void(const QString& text)> onMessage;

private:
    MessageSink m_previous;
};

} // namespace hueloom::forms
