#pragma once

// Process-wide settings of the forms runtime: the application's title shown
// in message boxes, the program icon every window carries, and the system
// font the designs are drawn in.

#include <QString>
#include <QStringList>

#include <functional>

namespace hueloom::forms {

struct WindowDesign;

struct RuntimeSettings {
    QString applicationTitle;
    QStringList iconPictures; // one picture per icon size
    QString desktopFileName;  // the application id, for the desktop shell
    // The window the program opens first: its pictures are read while the
    // font system starts, which needs nothing of them, and are ready when
    // it is built.
    const WindowDesign* firstWindow = nullptr;
};

// Starts the machine's font system (on Linux, fontconfig reading its
// configuration and font caches) on a thread of its own. Call it before the
// QApplication exists, whose start needs no fonts; initialiseRuntime waits
// for it.
void startFontSystem();
void waitForFontSystem();

// Call once after the QApplication exists and before any window opens.
void initialiseRuntime(const RuntimeSettings& settings);

// A key that runs the handler in every window, whichever control has the
// focus there (behind the error boundary). Set before the windows open; a
// later call replaces the handler, an empty one leaves the key doing nothing.
void setKeyInEveryWindow(int key, std::function<void()> handler);

// The family the designs ask for, and what stands in for it where the
// machine lacks it.
inline constexpr auto kSystemFontFamily = "MS Sans Serif";
inline constexpr double kSystemFontPointSize = 8.25;

} // namespace hueloom::forms
