/*
 * Derives the program folder and the lower-cased program name from the updater's own path, and
 * finds files in that folder by case-insensitive name.
 */
#include "updater/UpdaterNames.h"

#include <QDir>
#include <QFileInfo>

UpdaterNames UpdaterNames::fromOwnPath(const QString& updaterPath) {
    const QFileInfo own(updaterPath);
    UpdaterNames names;
    names.folder = own.absolutePath();
    if (!names.folder.endsWith(QLatin1Char('/')))
        names.folder += QLatin1Char('/');
    // Lower-casing first lets "Updater_Quorvel" become "quorvel"; every "updater_" in the name is
    // removed, not only a leading one.
    names.mainExe = own.fileName().toLower().remove(QStringLiteral("updater_"));
    return names;
}

QString UpdaterNames::findFile(const QString& lowerCaseName) const {
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.toLower() == lowerCaseName)
            return folder + entry;
    return QString();
}
