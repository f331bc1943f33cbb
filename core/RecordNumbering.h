#pragma once

#include <QString>

class Connection;

// Record numbers of new rows: the workstation number in two figures followed by a counter of seven, one above the
// highest key of the table that begins with the same two figures; the first ends in 0000001. A writer that holds
// the write lock numbers many rows from one reading.
class RecordNumbering {
public:
    // Reads the highest such key of the table on the connection. False, with the reason, when the table cannot be
    // read or the workstation number is not one of two figures (10 to 99).
    bool start(Connection& connection, const QString& table, const QString& key, long workstation,
               QString* error = nullptr);
    // The number the next new row gets.
    qint64 peek() const;
    // Takes that number: the next one is one higher.
    qint64 take();

private:
    QString m_prefix;
    qint64 m_counter = 0;
};
