#pragma once

#include "platform/db/Connection.h"

#include <QString>

// Record numbers of new rows: the workstation number in two figures followed by a counter of seven (of eight past
// 9999999); the first ends in 0000001. Each table has a counter per workstation in the book (tblNummering) that never
// goes down: the next number is one above the higher of that counter and the highest key of the table with the
// workstation's figures. So a key, once given, is never given again, also after its row was deleted, and another
// workstation that still shows the deleted row cannot save into a new one.
//
// Numbers are taken in the write transaction that stores their rows: the counter moves with the rows or not at all,
// and no other copy of the program on the same number can read it in between. A writer that holds the write lock
// numbers many rows from one reading.
class RecordNumbering {
public:
    // Reads where the numbering stands, in the write transaction open on the connection. False, with the reason,
    // when none is open, the table cannot be read or the workstation number is not one of two figures (10 to 99).
    bool start(Connection& connection, const QString& table, const QString& key, long workstation,
               QString* error = nullptr);
    // The number the next new row gets.
    qint64 peek() const;
    // Takes that number: the book's counter moves to it, in the same transaction, and the next one is one higher.
    // 0, with the reason, when the counter cannot be written.
    qint64 take(QString* error = nullptr);

    // The counters of a book made by an older version, from what it holds: per table, the highest number of each
    // workstation among its keys and the keys that rows of other tables still name (the birthday action of an
    // address deleted before), so that none of them is given again. A counter already higher stays. False, with
    // the reason, when a counter cannot be written.
    static bool startCounters(Connection& connection, QString* error = nullptr);

private:
    Connection* m_connection = nullptr;
    QString m_table;
    QString m_prefix;
    long m_workstation = 0;
    qint64 m_counter = 0;
    Statement m_store;
};
