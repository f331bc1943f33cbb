#pragma once

#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Connection;

// The settings every workstation shares: Item/Waarde rows of tblSystem, items compared without regard to case as
// the database compares them.
class SystemItems {
public:
    // Reads the items through one query; false (with the database's message) when it cannot.
    bool read(Connection& db, const QStringList& items);
    // The item's value as read: Null when it has no row.
    Variant value(const QString& item) const;
    QString lastError() const { return m_error; }

    // Writes every item in one transaction, adding the rows that are missing; false (with the database's message)
    // when any write fails, and then nothing is written.
    bool write(Connection& db, const QList<QPair<QString, Variant>>& items);

private:
    QHash<QString, Variant> m_values;
    QString m_error;
};
