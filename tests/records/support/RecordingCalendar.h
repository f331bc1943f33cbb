#pragma once

#include "core/CalendarLink.h"

#include <QList>
#include <QStringList>

// A calendar that writes down what it is asked: the descriptions of the appointments it made (their EntryIDs are
// "cal-1", "cal-2", ...), the appointments as asked, the removals, and every call in order ("delete <EntryID>",
// "create <EntryID asked for>"). Installed until it goes.
struct RecordingCalendar {
    QList<CalendarLink::Removal> removals;
    QList<CalendarLink::Appointment> appointments;
    QStringList created;
    QStringList calls;

    void install(bool reachable) {
        CalendarLink::install([reachable] { return reachable; },
                              [this](const CalendarLink::Appointment& a) {
                                  created << a.description;
                                  appointments << a;
                                  calls << QStringLiteral("create ") + a.entryId;
                                  return QStringLiteral("cal-%1").arg(created.size());
                              },
                              [this](const CalendarLink::Removal& r) {
                                  removals << r;
                                  calls << QStringLiteral("delete ") + r.entryId;
                              });
    }
    ~RecordingCalendar() { CalendarLink::install({}, {}, {}); }
};
