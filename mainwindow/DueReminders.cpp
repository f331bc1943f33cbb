#include "mainwindow/DueReminders.h"

#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "platform/vb/VbFormat.h"

namespace DueReminders {
QString countQuery(const QDateTime& now) {
    return QStringLiteral("SELECT count(BijzondereDagenID) AS Aantal From tblBijzondereDagen WHERE Herinneren=") +
           QString::number(g_iTrue) + QStringLiteral(" AND Herinnerdatum <=") + g_sDateDelimiter +
           Vb::Format(now, QStringLiteral("yyyy-mm-dd hh:mm:00")) + g_sDateDelimiter;
}

Count count(Connection* connection, const QDateTime& now) {
    const QueryRows rows = readRows(connection, countQuery(now), {}, 1);
    Count result;
    result.ok = rows.ok;
    result.errorNumber = rows.errorNumber;
    result.error = rows.error;
    if (rows.ok)
        result.value = NzNum(rows.value(0, QStringLiteral("Aantal")), Variant(0)).toDouble();
    return result;
}
} // namespace DueReminders
