#pragma once

// The files every benchmark starts from: the program folder of the build and the address-book template in it.
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cstdio>

namespace Bench {

// The program folder: QUORVEL_BIN_DIR, else the build's bin/ beside bench/.
inline QString programFolder() {
    const QString fromEnv = qEnvironmentVariable("QUORVEL_BIN_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin") : fromEnv;
}

// A writable copy of a file of the program folder; false, with a line on stderr, when there is none to copy.
inline bool copyFromProgramFolder(const QString& name, const QString& path) {
    if (QFile::copy(programFolder() + QLatin1Char('/') + name, path) &&
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return true;
    std::fprintf(stderr, "no %s in %s\n", qPrintable(name), qPrintable(programFolder()));
    return false;
}

} // namespace Bench
