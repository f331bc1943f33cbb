#pragma once

#include "core/CalendarLink.h"
#include "platform/vb/Variant.h"

#include <QDateTime>

class RecordSet;

// The calendar appointment that mirrors an action of tblBijzondereDagen, as the windows of actions reach it.
namespace ActionAppointment {
// Calendar synchronisation is on: the setting asks for it and a calendar is set up.
bool mirrored();
// A date column's day at a time column's time of day; a missing time is midnight.
QDateTime moment(const Variant& day, const Variant& time);
// An action without start and end time: whole days in the calendar.
bool withoutTimes(const Variant& startTime, const Variant& endTime);
// What the appointment of the action the row holds shows.
CalendarLink::Values shown(const RecordSet& row);
// The removal of the appointment of an action as stored: from its start to its end (its start day when it has no
// end day), for the configured calendar owner.
CalendarLink::Removal removal(const Variant& entryId, const Variant& day, const Variant& startTime,
                              const Variant& endDay, const Variant& endTime, bool reminderOnly, bool yearly);
} // namespace ActionAppointment
