#include "game_places.h"

#include <QDir>

namespace hueloom::game_folders {

namespace {

QString under(const QString& folder, const QString& relative) {
    return QDir::cleanPath(folder + u'/' + relative);
}

} // namespace

Environment currentEnvironment() {
    // Wine only takes an absolute prefix; anything else is not one.
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (!QDir::isAbsolutePath(prefix))
        prefix.clear();
    return {QDir::homePath(), prefix};
}

Place nativePlace(const Environment& environment) {
    return {under(environment.home, QStringLiteral(".quake4")), Store::Native};
}

std::vector<QString> steamFolders(const Environment& environment) {
    // ~/.steam/steam is usually a link to ~/.local/share/Steam; the Flatpak
    // Steam keeps its data in its own home inside ~/.var/app.
    return {under(environment.home, QStringLiteral(".steam/steam")),
            under(environment.home, QStringLiteral(".local/share/Steam")),
            under(environment.home,
                  QStringLiteral(".var/app/com.valvesoftware.Steam/.local/share/Steam"))};
}

QString libraryListOf(const QString& steamFolder) {
    return under(steamFolder, QStringLiteral("steamapps/libraryfolders.vdf"));
}

Place steamPlace(const QString& library) {
    return {under(library, QStringLiteral("steamapps/common/Quake 4")), Store::Steam};
}

std::vector<Place> winePlaces(const Environment& environment) {
    std::vector<QString> prefixes;
    if (!environment.winePrefix.isEmpty())
        prefixes.push_back(environment.winePrefix);
    prefixes.push_back(under(environment.home, QStringLiteral(".wine")));
    std::vector<Place> places;
    for (const QString& prefix : prefixes) {
        for (const auto* folder :
             {"drive_c/Program Files (x86)/id Software/Quake 4",
              "drive_c/Program Files/id Software/Quake 4", "drive_c/GOG Games/Quake 4"})
            places.push_back({under(prefix, QString::fromLatin1(folder)), Store::Wine});
    }
    return places;
}

QString installationLabel(Store store, int nthOfItsKind) {
    QString kind = store == Store::Steam  ? QStringLiteral("Steam")
                   : store == Store::Wine ? QStringLiteral("Wine")
                                          : QString();
    if (nthOfItsKind > 1)
        kind = (kind + u' ' + QString::number(nthOfItsKind)).trimmed();
    return kind.isEmpty() ? QStringLiteral("Quake 4") : QStringLiteral("Quake 4 (%1)").arg(kind);
}

QString q4baseOf(const QString& gameFolder) {
    return under(gameFolder, QStringLiteral("q4base"));
}

} // namespace hueloom::game_folders
