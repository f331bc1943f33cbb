#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The design-time settings of one control, kept by its host window: one entry per persisted property under
// the property's own name, found without regard to case. Reading and writing use the same default: a
// missing entry reads as the default, and a value equal to the default is not written (an entry that held
// another value is removed).
class PropertyBag {
public:
    QVariant read(const QString& name, const QVariant& defaultValue) const;
    void write(const QString& name, const QVariant& value, const QVariant& defaultValue);

    bool contains(const QString& name) const;
    // The stored names as they were written.
    QStringList names() const;
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The entries by name, for a host that keeps them in a file of its own.
    QVariantMap toMap() const;
    static PropertyBag fromMap(const QVariantMap& map);

private:
    struct Entry {
        QString name;
        QVariant value;
    };
    QMap<QString, Entry> m_entries; // keyed by the upper-cased name
};
