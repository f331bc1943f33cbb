#pragma once

#include "core/AddressStore.h"
#include "core/CoreOutcome.h"
#include "core/QueryRows.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;
class RecordSet;

// How the address store reads the addresses every send-on job (the label sheet, the DYMO label, the record cards,
// the letters, the spreadsheet export and a selection's e-mail) gets by their keys: the rows of tblAdres of those
// keys, with the fields the job needs. A key is bound, never written into the statement. Jobs reach it through
// AddressStore only.
class SendOnAddresses {
public:
    using Column = AddressColumn;

    explicit SendOnAddresses(Connection& connection) : m_connection(connection) {}

    // The keys the rows of a source query show (AddressStore::keysOf).
    CoreOutcome<QList<qint64>> readKeys(const QString& sql, const QList<Variant>& params,
                                        QList<Column>* columns = nullptr);

    // The rows of these keys, in the keys' order: a key given twice gives its row twice, a key no longer stored
    // (deleted meanwhile) gives none. The fields are the columns asked for, in that order, or all of tblAdres when
    // none are; a column the table does not have fails the read.
    CoreOutcome<QueryRows> rows(const QList<qint64>& keys, const QList<Column>& columns = {});
    CoreOutcome<QueryRows> rows(const QList<qint64>& keys, const QStringList& columns);
    // The same rows in a record set, which holds many of them compactly (a sheet of labels for every address).
    CoreOutcome<> open(RecordSet& records, const QList<qint64>& keys, const QList<Column>& columns = {});

private:
    // The statement that reads the keys' rows, the keys bound as its one parameter, with the key as a last column
    // when asked; empty, with the failure, when a column is not the table's.
    CoreOutcome<QString> rowsSql(const QList<Column>& columns, bool withKey = false);

    Connection& m_connection;
};
