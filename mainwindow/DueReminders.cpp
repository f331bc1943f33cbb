/*
 * Counts the reminders due at a moment on a given connection and turns the store's outcome into
 * the flat Count the reminder poll reads.
 */
#include "mainwindow/DueReminders.h"

#include "core/ActionStore.h"
#include "platform/db/Connection.h"

namespace {
// ADO's "operation is not allowed when the object is closed".
constexpr long kClosedConnection = 3704;
} // namespace

namespace DueReminders {
Count count(Connection* connection, const QDateTime& now) {
    Count result;
    if (!connection || !connection->isOpen()) {
        result.errorNumber = kClosedConnection;
        result.error = QStringLiteral("The connection is closed");
        return result;
    }
    const CoreOutcome<std::optional<qint64>> due = ActionStore(*connection).dueCount(now);
    // ok is false for a Null count as well as for a failure; value is 0 in both, and an error
    // number is copied only when a failure is given.
    result.ok = due.value.has_value();
    result.value = double(due.value.value_or(0));
    if (due.failure) {
        result.errorNumber = due.failure->number;
        result.error = due.failure->description;
    }
    return result;
}
} // namespace DueReminders
