#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

// A fresh address book: a copy of the build's address-book template at the path, which its owner may write.
inline bool copyTemplate(const QString& path) {
    if (!QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/AdresboekTemplate.db3"), path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
