#pragma once

// Ends the event loop right after the named top-level window has painted
// for the first time, so a start-up can be timed from exec to first paint.
// Once that paint is complete it says so on standard output, for a runner
// that times the first paint itself rather than the whole process.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>

namespace hueloom::bench {

class QuitOnFirstPaint : public QObject {
public:
    explicit QuitOnFirstPaint(QString windowName)
        : m_windowName(std::move(windowName)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType() &&
            watched->objectName() == m_windowName) {
            m_done = true;
            // Queued, so the paint itself completes first.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::fputs("first paint\n", stdout);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString m_windowName;
    bool m_done = false;
};

} // namespace hueloom::bench
