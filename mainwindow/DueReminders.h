#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Connection;

// The reminder poll's question: how many flagged actions are due at this minute.
namespace DueReminders {
// "SELECT count(BijzondereDagenID) AS Aantal From tblBijzondereDagen WHERE Herinneren=-1 AND Herinnerdatum
// <=#2027-01-05 09:05:00#" at 5 January 2027, 09:05 (the seconds always 00).
QString countQuery(const QDateTime& now);

struct Count {
    double value = 0; // the field Aantal, 0 for Null
    bool ok = false;
    long errorNumber = 0;
    QString error;
};
// Runs the count on the connection, reading its one row forward-only.
Count count(Connection* connection, const QDateTime& now);
} // namespace DueReminders
