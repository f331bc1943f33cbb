/*
 * Derives two folder paths from Qt's standard data location and the home path, each given a
 * trailing slash by withSlash, and cuts a text off at its first NUL.
 */
#include "core/clsSystemInformation.h"

#include "core/FileHelpers.h"

#include <QDir>
#include <QStandardPaths>

QString clsSystemInformation::GetWindowsDir() const {
    return withSlash(StringFromBuffer(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

QString clsSystemInformation::GetWindowsSysDir() const {
    const QString home = QDir::homePath();
    // A root or missing home gives the empty text instead of "/.local/lib/".
    if (home.isEmpty() || home == QLatin1String("/"))
        return QString();
    return withSlash(home + QStringLiteral("/.local/lib"));
}

QString clsSystemInformation::StringFromBuffer(const QString& buffer) {
    const qsizetype nul = buffer.indexOf(QChar(0));
    return nul < 0 ? buffer : buffer.left(nul);
}
