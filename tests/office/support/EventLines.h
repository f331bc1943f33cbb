#pragma once

#include <QByteArray>
#include <QStringList>

// The first event of a calendar object as libical reads it, sorted, one "NAME=value" a line: its times (with their
// TZID), the texts, categories, rules, sequence, organiser, attendees and X- properties, and a "TRIGGER=<seconds>"
// line for each alarm ("own TRIGGER=..." for the program's own), and the program's record of each field it wrote
// ("written SUMMARY", "written no DESCRIPTION"). "no event" when it holds none.
QStringList eventLines(const QByteArray& ics);

// Every property of a calendar object that a server keeps, one "COMPONENT/NAME;PARAMETERS:VALUE" a line, sorted: the
// calendar's own, the event's and its alarms' ("VEVENT/VALARM/TRIGGER:-PT15M"). Left out: the stamp of the moment it
// was written, and the time zone's definition that the times refer to. The program's records of its fields read as
// eventLines() shows them ("VEVENT/written SUMMARY").
QStringList objectLines(const QByteArray& ics);
// What differs between two such lists: "- line" for each line only the first holds, "+ line" for each only the
// second holds, sorted.
QStringList changedLines(const QStringList& before, const QStringList& after);

// The object as another calendar program changes its event: each property of the content lines given replaced by them,
// its alarms removed for the line "no alarm", its sequence raised. `earlier`: besides, as a version of this program
// wrote it that kept no record of the fields it wrote. Empty when a line is no property or the object holds no event.
QByteArray changedElsewhere(const QByteArray& ics, const QStringList& lines, bool earlier = false);

// The record of the program's fields in an event it wrote, as eventLines() shows it: with a description, a location
// and a reminder of its own, or none.
QStringList writtenRecord(bool description, bool location, bool reminder);
