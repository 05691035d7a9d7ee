#include "runtime.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace hueloom::forms {

void initialiseRuntime(const RuntimeSettings& settings) {
    QApplication::setApplicationName(settings.applicationTitle);
    QApplication::setApplicationDisplayName(settings.applicationTitle);
    if (!settings.desktopFileName.isEmpty())
        QGuiApplication::setDesktopFileName(settings.desktopFileName);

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
