#include "write_rules.h"
#include "windows_places_p.h"

#include "game_text/config_text.h"
#include "game_text/windows_1252.h"

#include <QDir>
#include <QProcessEnvironment>

namespace hueloom::config_tools {

namespace {

using namespace Qt::StringLiterals;

std::optional<WindowsPlaces>& installedPlaces() {
    static std::optional<WindowsPlaces> places;
    return places;
}

// A path with forward slashes, whichever separator it was written with, so
// that Windows' paths are read alike on every system.
QString slashed(const QString& path) {
    QString result = path;
    result.replace(u'\\', u'/');
    return QDir::cleanPath(result);
}

// Folder names compared as Windows compares them, without regard to case.
bool isInside(const QString& path, const QString& folder) {
    const QString cleanPath = slashed(path);
    const QString cleanFolder = slashed(folder);
    return !cleanFolder.isEmpty() && cleanPath.size() > cleanFolder.size() &&
           cleanPath.startsWith(cleanFolder, Qt::CaseInsensitive) &&
           cleanPath.at(cleanFolder.size()) == u'/';
}

} // namespace

std::optional<QString> boundKey(const QString& line) {
    for (const game_text::ConfigCommand& command :
         game_text::configCommands(game_text::toWindows1252(line))) {
        if (game_text::bindKeyNumber(command))
            return game_text::fromWindows1252(command.at(1));
    }
    return std::nullopt;
}

bool bindsKey(QByteArrayView config, const QString& key) {
    const int wanted = game_text::keyNumber(key);
    if (wanted == game_text::kNoKey)
        return false;
    for (const game_text::ConfigCommand& command : game_text::configCommands(config)) {
        if (game_text::bindKeyNumber(command) == wanted)
            return true;
    }
    return false;
}

WindowsPlaces windowsPlaces() {
    if (installedPlaces())
        return *installedPlaces();
    WindowsPlaces places;
#ifdef Q_OS_WIN
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"ProgramFiles"_s, u"ProgramFiles(x86)"_s, u"ProgramW6432"_s}) {
        const QString folder = environment.value(name);
        if (!folder.isEmpty() && !places.programFiles.contains(folder, Qt::CaseInsensitive))
            places.programFiles.append(folder);
    }
    places.localAppData = environment.value(u"LOCALAPPDATA"_s);
    // Microsoft's documentation: since Windows Vista a standard account may
    // create folders in the root of the system drive but not files. Wine
    // lets anyone write there, so only a real Windows shows the rule.
    places.systemDriveRootLocked = true;
#endif
    return places;
}

void setWindowsPlaces(std::optional<WindowsPlaces> places) {
    installedPlaces() = std::move(places);
}

std::optional<QString> programFilesFolderOf(const QString& path, const WindowsPlaces& places) {
    for (const QString& folder : places.programFiles) {
        if (isInside(path, folder))
            return folder;
    }
    return std::nullopt;
}

std::optional<QString> virtualStoreCopyOf(const QString& path, const WindowsPlaces& places) {
    const std::optional<QString> folder = programFilesFolderOf(path, places);
    if (!folder || places.localAppData.isEmpty())
        return std::nullopt;
    // Windows keeps the path below the drive (Microsoft's UAC file
    // virtualization): "C:\Program Files (x86)\…" becomes
    // "VirtualStore\Program Files (x86)\…", however deep the Program Files
    // folder lies. A path without a drive (POSIX, in tests) keeps the path
    // below its root alike. Wine virtualizes nothing: there the game reads
    // the file under Program Files, and a VirtualStore copy is one brought
    // over from Windows; the rule followed is Windows'.
    const QString cleanPath = slashed(path);
    const bool onADrive = cleanPath.size() > 3 && cleanPath.at(0).isLetter() &&
                          cleanPath.at(1) == u':' && cleanPath.at(2) == u'/';
    const QString below = onADrive                     ? cleanPath.mid(3)
                          : cleanPath.startsWith(u'/') ? cleanPath.mid(1)
                                                       : cleanPath;
    const QString copy = slashed(places.localAppData) + u"/VirtualStore/"_s + below;
    return QDir::toNativeSeparators(copy);
}

} // namespace hueloom::config_tools
