#pragma once

#include "core/TableStore.h"

#include <QHash>
#include <QPair>
#include <QStringList>

// The settings every workstation shares: Item/Waarde rows of tblSystem, items compared without regard to case as
// the database compares them.
class SystemItems : public TableStore {
public:
    explicit SystemItems(Connection& connection) : TableStore(connection) {}
    using TableStore::error;
    using TableStore::errorNumber;

    // Reads the items through one query; false (with the database's message) when it cannot.
    bool read(const QStringList& items);
    // The item's value as read: Null when it has no row.
    Variant value(const QString& item) const;

    // Writes every item in one transaction, adding the rows that are missing; false (with the database's message)
    // when any write fails, and then nothing is written.
    bool write(const QList<QPair<QString, Variant>>& items);

private:
    QHash<QString, Variant> m_values;
};
