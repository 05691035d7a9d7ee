#include "runtime.h"

#include "runtime_p.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <csignal>

namespace hueloom::forms {

std::map<int, std::function<void()>>& windowKeys() {
    static std::map<int, std::function<void()>> keys;
    return keys;
}

void setKeyInEveryWindow(int key, std::function<void()> handler) {
    windowKeys()[key] = std::move(handler);
}

void initialiseRuntime(const RuntimeSettings& settings) {
    // Only the name: a display name would make Qt append " — <name>" to every
    // window title on X11, and the windows' captions must stay as designed.
    // The message boxes still get it, as applicationDisplayName() falls back
    // to the name.
    QApplication::setApplicationName(settings.applicationTitle);
    if (!settings.desktopFileName.isEmpty())
        QGuiApplication::setDesktopFileName(settings.desktopFileName);

#ifdef SIGXFSZ
    // Past a file-size limit a write should fail with EFBIG, which the file
    // operations undo and report, rather than end the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    QIcon icon;
    for (const QString& picture : settings.iconPictures)
        icon.addFile(picture);
    QApplication::setWindowIcon(icon);

    // The designs are drawn for "MS Sans Serif"; where it is missing, take
    // the nearest face of similar metrics that is installed.
    const QString family = QString::fromLatin1(kSystemFontFamily);
    QFont::insertSubstitutions(family, {QStringLiteral("Microsoft Sans Serif"),
                                        QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                        QStringLiteral("DejaVu Sans")});
    QFont font(family);
    font.setPointSizeF(kSystemFontPointSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
}

} // namespace hueloom::forms
