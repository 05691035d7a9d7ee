#pragma once

// The program's message box: the text, an OK button, no icon and the
// application's title; it blocks until the player presses OK. A question
// box is the same with Yes, No and Cancel. Tests replace the real boxes with
// a recorder through the sinks.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace hueloom::forms {

using MessageSink = std::function<void(const QString& text)>;

void messageBox(const QString& text);

// Replaces what messageBox() does; an empty sink restores the real box.
// Returns the sink that was in place.
MessageSink setMessageSink(MessageSink sink);

// Closing the box or pressing Escape answers Cancel.
enum class Answer : std::uint8_t { Yes, No, Cancel };
using QuestionSink = std::function<Answer(const QString& text)>;

Answer askYesNoCancel(const QString& text);

// As setMessageSink(), for askYesNoCancel().
QuestionSink setQuestionSink(QuestionSink sink);

// Records every message and question shown while it lives, in the order
// shown, instead of showing it; a question is answered with answer.
// onMessage, when set, runs while the "box" is up, as a player would act.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages;
    QStringList questions;
    Answer answer = Answer::Cancel;
    std::function<void(const QString& text)> onMessage;

private:
    MessageSink m_previous;
    QuestionSink m_previousQuestions;
};

} // namespace hueloom::forms
