#pragma once

#include <QByteArray>
#include <QStringList>

// The first event of a calendar object as libical reads it, sorted, one "NAME=value" a line: its times (with their
// TZID), the texts, categories, rules, sequence, organiser, attendees and X- properties, and a "TRIGGER=<seconds>"
// line for each alarm ("own TRIGGER=..." for the program's own), and the program's record of each field it wrote
// ("written SUMMARY", "written no DESCRIPTION"). "no event" when it holds none.
QStringList eventLines(const QByteArray& ics);

// The record of the program's fields in an event it wrote, as eventLines() shows it: with a description and a location
// of its own, or none.
QStringList writtenRecord(bool description, bool location = false);
