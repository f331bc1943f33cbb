#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes; "(no file)" when it cannot be read, so that a comparison shows the file was missing.
inline QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}
