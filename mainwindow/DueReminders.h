#pragma once

#include <QDateTime>
#include <QString>

class Connection;

// The reminder poll's question: how many flagged actions are due at this minute (ActionStore::dueCount).
namespace DueReminders {
struct Count {
    double value = 0; // the field Aantal, 0 for Null
    bool ok = false;
    long errorNumber = 0;
    QString error;
};
// Runs the count on the connection.
Count count(Connection* connection, const QDateTime& now);
} // namespace DueReminders
