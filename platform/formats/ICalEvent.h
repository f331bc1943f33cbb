#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// What the program writes on a calendar event.
struct ICalEventValues {
    QDateTime start; // local time
    QDateTime end;   // local time; an end before the start counts as the start
    // Whole days, from the start's day through the end's: written as dates, the end the day after the last.
    bool allDay = false;
    QString summary;
    QString description; // empty: the event has none
    QString location;    // empty: none of the program's (one set in the calendar stays)
    bool reminder = false;
    // Yearly events recur every year (one on 29 February on the last day of February), each time from the start's
    // time to the end's, and remind this many minutes before they start.
    bool yearly = false;
    int yearlyLeadMinutes = 1440;
};

// What a change of a stored event did with the program's fields that the calendar had changed since the program last
// wrote them, by their names ("SUMMARY", "DESCRIPTION", "LOCATION", "TIMES" for the start and end, "TRANSP", "ALARM"
// for the program's reminder).
struct ICalEventMerge {
    QStringList kept;      // changed in the calendar only: left as the calendar has them
    QStringList overruled; // changed in the calendar and by the program: the program's value is written
};

// iCalendar objects (RFC 5545) of one event, built and edited with libical. Times are written as local times of
// the system's time zone, with its TZID and a VTIMEZONE; in UTC, or in a zone libical does not know, as UTC times
// (which carry no TZID). An event changed in place keeps what it holds beyond the program's own values: other
// properties (a location, attendees), its categories, a recurrence and reminders set in the calendar. The reminder
// and the yearly rule the program adds are marked as its own, so that it changes or removes only those.
//
// The event also records a fingerprint of each field the program writes (X-QUORVEL-SUMMARY and the like, its reminder
// among them), so that a later change tells what the calendar changed since: such a field stays as the calendar has
// it unless the program's own value changed too, in which case the program's value wins (ICalEventMerge says which).
// For an event that holds no record of a field (one an earlier version wrote), the values the program wrote the last
// time tell the same, when the caller knows them. Without either, the field gets the program's value, but what the
// program cannot show it wrote (a description, a location) is never removed.
class ICalEvent {
public:
    // A calendar object with one new event of that UID and categories, sequence 0.
    static QByteArray create(const QString& uid, const QString& categories, const ICalEventValues& values);
    // The stored object with its event set to the values and its sequence raised; empty, with the reason in
    // *error, when the text holds no event. `before`: the values the program wrote in it the last time, when known.
    // *merge, when given, says which fields the calendar had changed.
    static QByteArray update(const QByteArray& stored, const ICalEventValues& values,
                             const std::optional<ICalEventValues>& before, QString* error,
                             ICalEventMerge* merge = nullptr);
    // The stored object with the program's own reminder removed and its sequence raised; the stored object as it is
    // when the event has no reminder of the program's.
    static QByteArray silence(const QByteArray& stored, QString* error);
};
