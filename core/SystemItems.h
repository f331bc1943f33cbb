#pragma once

#include "core/CoreOutcome.h"
#include "core/TableStore.h"

#include <QHash>
#include <QPair>
#include <QStringList>

// The settings every workstation shares: Item/Waarde rows of tblSystem, items compared without regard to case as
// the database compares them. A call that fails says why (the database's message) in its failure.
class SystemItems : public TableStore {
public:
    explicit SystemItems(Connection& connection) : TableStore(connection) {}

    // The item that holds the label layout every workstation prints with.
    static QString labelLayoutItem();

    // Reads the items through one query.
    CoreOutcome<> read(const QStringList& items);
    // The item's value as read: Null when it has no row.
    Variant value(const QString& item) const;
    // Reads the one item: Null when it has no row.
    CoreOutcome<Variant> readValue(const QString& item);

    // Writes every item in one transaction, adding the rows that are missing; when any write fails, nothing is
    // written.
    CoreOutcome<> write(const QList<QPair<QString, Variant>>& items);

private:
    QHash<QString, Variant> m_values;
};
