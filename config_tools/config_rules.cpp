#include "config_rules.h"

namespace hueloom::config_tools {

ConfigFile configFileKind(const QString& fileName) {
    if (fileName == QLatin1StringView(kMainConfigName))
        return ConfigFile::Main;
    if (fileName == QLatin1StringView(kAutoExecName))
        return ConfigFile::AutoExec;
    return ConfigFile::None;
}

QString configFileName(ConfigFile file) {
    switch (file) {
    case ConfigFile::Main:
        return QString::fromLatin1(kMainConfigName);
    case ConfigFile::AutoExec:
        return QString::fromLatin1(kAutoExecName);
    case ConfigFile::None:
        break;
    }
    return {};
}

QString chosenFilePath(const QString& folder, const QString& fileName) {
    return files::joinPath(folder, fileName);
}

std::optional<QString> lineToCopy(const PreviewAtChoice& preview) {
    if (!preview.text || (!preview.sameOpening && preview.text->isEmpty()))
        return std::nullopt;
    return preview.text;
}

std::optional<int> loadDrivePosition(int driveCount) {
    if (driveCount <= 0)
        return std::nullopt;
    return driveCount > 1 ? 1 : 0;
}

std::optional<QString> backupDestination(const files::DriveTable& drives, ConfigFile file) {
    const std::optional<int> drive = files::driveNamed(drives, QStringLiteral("c:"));
    if (!drive || file == ConfigFile::None)
        return std::nullopt;
    return chosenFilePath(drives[std::size_t(*drive)].root, configFileName(file));
}

} // namespace hueloom::config_tools
