#pragma once

// One keystroke into a line edit, timed until everything it changed has
// painted, for the typing benchmarks.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

namespace hueloom::bench {

// Types one character at the end of the box, or takes it away again, so
// the name keeps its length; returns the milliseconds until everything the
// key changed has painted.
inline double keystroke(QLineEdit* box, bool add) {
    QElapsedTimer timer;
    timer.start();
    const Qt::Key key = add ? Qt::Key_A : Qt::Key_Backspace;
    const QString text = add ? QStringLiteral("a") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace hueloom::bench
