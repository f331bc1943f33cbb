/*
 * Turns an action's stored date and time columns into the values and removals CalendarLink works
 * with. The mirrored function gates all of it on the loaded configuration. moment joins one date
 * with one time, and both shown and removal build on it.
 */
#include "records/ActionAppointment.h"

#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "platform/db/RecordSet.h"

namespace ActionAppointment {

// False while no configuration object exists, so nothing is synchronised before it loads.
bool mirrored() {
    return g_clsConfig && g_clsConfig->g_bSyncOutlook && g_clsConfig->g_bOutlookInstalled;
}

QDateTime moment(const Variant& day, const Variant& time) {
    const QDate date = day.toDateTime().date();
    // A null or empty time becomes midnight. A time that still converts to an invalid value falls
    // back to midnight in the next line.
    const QTime t = time.isNull() || time.isEmpty() ? QTime(0, 0) : time.toDateTime().time();
    return QDateTime(date, t.isValid() ? t : QTime(0, 0));
}

bool withoutTimes(const Variant& startTime, const Variant& endTime) {
    return (startTime.isNull() || startTime.isEmpty()) && (endTime.isNull() || endTime.isEmpty());
}

CalendarLink::Values shown(const RecordSet& row) {
    CalendarLink::Values v;
    v.start = moment(row.value(QStringLiteral("DatumAgendapunt")), row.value(QStringLiteral("Starttijd")));
    v.end = moment(row.value(QStringLiteral("Einddatum")), row.value(QStringLiteral("Eindtijd")));
    v.reminder = row.value(QStringLiteral("Herinneren")).toBool();
    // NzStr turns a null description into an empty string before the conversion.
    v.description = NzStr(row.value(QStringLiteral("Omschrijving")), QString()).toString();
    v.yearly = row.value(QStringLiteral("YearlyEvent")).toBool();
    // All-day only when both times are missing. A start time without an end time keeps timed
    // values.
    v.allDay = withoutTimes(row.value(QStringLiteral("Starttijd")), row.value(QStringLiteral("Eindtijd")));
    return v;
}

CalendarLink::Removal removal(const Variant& entryId, const Variant& day, const Variant& startTime,
                              const Variant& endDay, const Variant& endTime, bool reminderOnly, bool yearly) {
    CalendarLink::Removal r;
    r.entryId = NzStr(entryId, QString()).toString();
    r.start = moment(day, startTime);
    // Without an end day, the end falls on the start day at the end time. With no end time either,
    // that is the start day at 00:00.
    r.end = moment(endDay.isNull() || endDay.isEmpty() ? day : endDay, endTime);
    r.reminderOnly = reminderOnly;
    // With no configuration the recipient is an empty string.
    r.recipient = g_clsConfig ? g_clsConfig->g_sRecipientOutlook : QString();
    r.yearly = yearly;
    return r;
}

} // namespace ActionAppointment
