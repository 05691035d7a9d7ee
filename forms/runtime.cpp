#include "runtime.h"

#include "picture_reader_p.h"
#include "runtime_p.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QSet>

#include <csignal>
#include <optional>

using namespace Qt::StringLiterals;

namespace hueloom::forms {

std::map<int, std::function<void()>>& windowKeys() {
    static std::map<int, std::function<void()>> keys;
    return keys;
}

void setKeyInEveryWindow(int key, std::function<void()> handler) {
    windowKeys()[key] = std::move(handler);
}

namespace {

// Compared with the font database's own list of names, as Qt matches a
// font's family: QFontDatabase::hasFamily() would first put each name through
// fontconfig's rules, a millisecond for the few names here.
std::optional<QString> firstInstalledFamily(const QStringList& families) {
    QSet<QString> installed;
    for (const QString& name : QFontDatabase::families()) {
        // "Family [Foundry]" where a family comes from more than one foundry.
        const qsizetype foundry = name.indexOf(u" ["_s);
        installed.insert((foundry < 0 ? name : name.first(foundry)).toCaseFolded());
    }
    for (const QString& family : families) {
        if (installed.contains(family.toCaseFolded()))
            return family;
    }
    return std::nullopt;
}

} // namespace

void initialiseRuntime(const RuntimeSettings& settings) {
    // Read while the font system starts below, on one worker: the icon's
    // pictures, which are waited for here, then the first window's, which
    // its build takes once it has made the widgets.
    std::vector<PictureRequest> iconRequests;
    for (const QString& path : settings.iconPictures)
        iconRequests.push_back({path, {}});
    std::vector<std::vector<PictureRequest>> batches{std::move(iconRequests)};
    if (settings.firstWindow)
        batches.push_back(pictureRequests(*settings.firstWindow));
    auto pictures = std::make_shared<PictureReader>(std::move(batches));
    if (settings.firstWindow)
        keepReadAhead(*settings.firstWindow, {pictures, 1});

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

    // Asked for now, the accessibility bridge (on Linux, a connection to the
    // session bus) is made while the font system finishes its start, not in
    // the middle of building the first window, whose first accessible name
    // would ask for it.
    (void)QAccessible::isActive();
    waitForFontSystem();
    // The designs are drawn for "MS Sans Serif"; where it is missing, take
    // the nearest face of similar metrics that is installed. The font asks
    // for that face by name: asked for a family it lacks, the font system
    // first looks through all its fonts for a stand-in before it tries the
    // substitutes, a millisecond at start-up.
    const QString family = QString::fromLatin1(kSystemFontFamily);
    const QStringList substitutes{QStringLiteral("Microsoft Sans Serif"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                  QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(family, substitutes);
    QFont font(firstInstalledFamily(QStringList{family} + substitutes).value_or(family));
    font.setPointSizeF(kSystemFontPointSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);

    QIcon icon;
    for (ReadPicture& read : pictures->take(0)) {
        if (!read.picture.isNull())
            icon.addPixmap(QPixmap::fromImage(std::move(read.picture)));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace hueloom::forms
