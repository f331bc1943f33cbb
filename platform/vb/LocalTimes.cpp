/*
 * Tells whether a wall-clock time on a date falls in a gap or an overlap of the system zone's
 * offset changes, using the zone's transitions around that date.
 */
#include "platform/vb/LocalTimes.h"

#include <QDateTime>
#include <QTimeZone>

namespace LocalTimes {

LocalMoment check(const QDate& date, const QTime& time) {
    LocalMoment moment;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!date.isValid() || !time.isValid() || !zone.hasTransitions())
        return moment;
    // Wall-clock times are compared as if they were UTC, so that no zone moves them.
    const QDateTime wall(date, time, Qt::UTC);
    // Starting at midnight of the day before and looking three days ahead catches every change
    // whose clock effect lands on the date, since offsets stay under a day.
    const QDateTime from(date.addDays(-1), QTime(0, 0), Qt::UTC);
    for (const QTimeZone::OffsetData& change : zone.transitions(from, from.addDays(3))) {
        // Example: a change at 01:00 UTC from +3600 to +7200 puts the clock from 02:00 to 03:00,
        // so 02:30 is Skipped with from 02:00 and to 03:00.
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        const int after = change.offsetFromUtc;
        const QDateTime clockBefore = change.atUtc.addSecs(before);
        const QDateTime clockAfter = change.atUtc.addSecs(after);
        if (after > before && wall >= clockBefore && wall < clockAfter)
            return {LocalMoment::Kind::Skipped, clockBefore.time(), clockAfter.time()};
        if (after < before && wall >= clockAfter && wall < clockBefore)
            return {LocalMoment::Kind::Twice, clockBefore.time(), clockAfter.time()};
    }
    return moment;
}

} // namespace LocalTimes
