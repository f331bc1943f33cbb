#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The entries of a zip package (an Office Open XML document) read into memory, in the package's own order.
class ZipPackage {
public:
    // False, with the reason in error(), when the file cannot be read as a zip package.
    bool read(const QString& path);

    QString error() const { return m_error; }
    const QStringList& names() const { return m_names; }
    bool contains(const QString& name) const { return m_data.contains(name); }
    QByteArray entry(const QString& name) const { return m_data.value(name); }

private:
    QStringList m_names;
    QHash<QString, QByteArray> m_data;
    QString m_error;
};
