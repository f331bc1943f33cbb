#pragma once

#include "core/CalendarLink.h"

#include <QList>
#include <QStringList>

// A calendar that writes down what it is asked: the descriptions of the appointments it made (their EntryIDs are
// "cal-1", "cal-2", ...) and the removals. Installed until it goes.
struct RecordingCalendar {
    QList<CalendarLink::Removal> removals;
    QStringList created;

    void install(bool reachable) {
        CalendarLink::install([reachable] { return reachable; },
                              [this](const CalendarLink::Appointment& a) {
                                  created << a.description;
                                  return QStringLiteral("cal-%1").arg(created.size());
                              },
                              [this](const CalendarLink::Removal& r) { removals << r; });
    }
    ~RecordingCalendar() { CalendarLink::install({}, {}, {}); }
};
