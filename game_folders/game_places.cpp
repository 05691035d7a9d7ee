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
    Environment environment{QDir::homePath(), prefix};
#ifdef Q_OS_WIN
    environment.windows = true;
    for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
        const QString folder = qEnvironmentVariable(variable);
        if (!folder.isEmpty() && !environment.programFolders.contains(folder, Qt::CaseInsensitive))
            environment.programFolders.append(folder);
    }
    environment.registry = readRegistry;
#endif
    return environment;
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

namespace {

using Root = RegistryValue::Root;

// The registry's folders as absolute paths with forward slashes, each once:
// Steam writes "c:/program files (x86)/steam", installers backslashes.
void addRegistryFolders(const Environment& environment, const std::vector<RegistryValue>& values,
                        QStringList& folders) {
    if (!environment.registry)
        return;
    for (const RegistryValue& value : values) {
        const QString read = environment.registry(value).trimmed();
        if (read.isEmpty())
            continue;
        const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(read));
        if (QDir::isAbsolutePath(folder) && !folders.contains(folder, Qt::CaseInsensitive))
            folders.append(folder);
    }
}

SearchPlan windowsPlan(const Environment& environment) {
    SearchPlan plan;
    QStringList steam;
    addRegistryFolders(
        environment,
        {{Root::CurrentUser, QStringLiteral("Software\\Valve\\Steam"), QStringLiteral("SteamPath")},
         {Root::LocalMachine32, QStringLiteral("SOFTWARE\\Valve\\Steam"),
          QStringLiteral("InstallPath")},
         {Root::LocalMachine64, QStringLiteral("SOFTWARE\\Valve\\Steam"),
          QStringLiteral("InstallPath")}},
        steam);
    plan.steamFolders.assign(steam.begin(), steam.end());

    // The retail installer, a 32-bit program, writes its folder into the
    // 32-bit view; a key added by hand may sit in the 64-bit one.
    QStringList games;
    addRegistryFolders(environment,
                       {{Root::LocalMachine32, QStringLiteral("SOFTWARE\\id\\Quake 4"),
                         QStringLiteral("InstallPath")},
                        {Root::LocalMachine64, QStringLiteral("SOFTWARE\\id\\Quake 4"),
                         QStringLiteral("InstallPath")}},
                       games);
    for (const QString& folder : environment.programFolders) {
        const QString game =
            under(QDir::fromNativeSeparators(folder), QStringLiteral("id Software/Quake 4"));
        if (QDir::isAbsolutePath(game) && !games.contains(game, Qt::CaseInsensitive))
            games.append(game);
    }
    for (const QString& game : games)
        plan.after.push_back({game, Store::Native});
    return plan;
}

} // namespace

SearchPlan searchPlan(const Environment& environment) {
    if (environment.windows)
        return windowsPlan(environment);
    return {{nativePlace(environment)}, steamFolders(environment), winePlaces(environment)};
}

QString q4baseOf(const QString& gameFolder) {
    return under(gameFolder, QStringLiteral("q4base"));
}

} // namespace hueloom::game_folders
