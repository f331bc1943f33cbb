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
    ActionStore actions(*connection);
    const std::optional<qint64> due = actions.dueCount(now);
    result.ok = due.has_value();
    result.value = double(due.value_or(0));
    result.errorNumber = actions.errorNumber();
    result.error = actions.error();
    return result;
}
} // namespace DueReminders
