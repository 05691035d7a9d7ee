#pragma once

// Process-wide settings of the forms runtime: the application's title shown
// in message boxes, the program icon every window carries, and the system
// font the designs are drawn in.

#include <QString>
#include <QStringList>

#include <functional>

namespace hueloom::forms {

struct RuntimeSettings {
    QString applicationTitle;
    QStringList iconPictures; // one picture per icon size
    QString desktopFileName;  // the application id, for the desktop shell
};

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
