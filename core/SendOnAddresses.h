#pragma once

#include "core/QueryRows.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;
class RecordSet;

// Where every send-on job (the label sheet, the DYMO label, the record cards, the letters, the spreadsheet export
// and a selection's e-mail) reads its addresses: the window hands over keys, and the job gets the rows of tblAdres
// of those keys, with the fields it needs. A key is bound, never written into the statement.
class SendOnAddresses {
public:
    explicit SendOnAddresses(Connection& connection) : m_connection(connection) {}

    // A field of tblAdres as a job reads it: its column, and the name the job knows it by (the column's own when
    // empty).
    struct Column {
        QString column;
        QString name;
    };

    // The keys the rows of a source query show, in the query's order, one per row, so that an address listed with
    // each of its contact persons comes once for each: its field AdresID, or the field that shows tblAdres.AdresID
    // under another name. False, with the error, when the query fails or has no such field. Given columns, they
    // become the query's fields as columns of tblAdres under the query's names, so that rows() and open() give the
    // same fields; a field that is no column of tblAdres then fails the read.
    bool readKeys(const QString& sql, const QList<Variant>& params, QList<qint64>& keys,
                  QList<Column>* columns = nullptr);

    // The rows of these keys, in the keys' order: a key given twice gives its row twice, a key no longer stored
    // (deleted meanwhile) gives none. The fields are the columns asked for, in that order, or all of tblAdres when
    // none are; a column the table does not have fails the read.
    QueryRows rows(const QList<qint64>& keys, const QList<Column>& columns = {});
    QueryRows rows(const QList<qint64>& keys, const QStringList& columns);
    // The same rows in a record set, which holds many of them compactly (a sheet of labels for every address).
    bool open(RecordSet& records, const QList<qint64>& keys, const QList<Column>& columns = {});

    long errorNumber() const { return m_errorNumber; }
    QString error() const { return m_error; }

private:
    bool fail(long number, const QString& error);
    // The statement that reads the keys' rows, the keys bound as its one parameter, with the key as a last column
    // when asked; empty after a failure.
    QString rowsSql(const QList<Column>& columns, bool withKey = false);

    Connection& m_connection;
    long m_errorNumber = 0;
    QString m_error;
};
