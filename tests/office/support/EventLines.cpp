/*
 * Turns iCalendar text into sorted lists of lines that tests can compare, and makes changed copies
 * of an event as another calendar program would. eventLines() and objectLines() parse with
 * libical, write chosen or all properties as text, free the parsed tree and sort, so the order of
 * properties in the object does not matter. recordOf() recognises the program's X-QUORVEL-
 * properties, and both functions list them as "written" lines. changedLines() compares two such
 * lists. changedElsewhere() edits the first event and writes the whole object back with a raised
 * sequence.
 */
#include "EventLines.h"

#include <libical/ical.h>

namespace {
// A time as libical writes it, with its TZID when it has one; a date is eight figures.
QString timeText(icalproperty* p) {
    // Only DTSTART and DTEND properties are passed here; anything that is not DTSTART is read as
    // an end.
    const icaltimetype t =
        icalproperty_isa(p) == ICAL_DTSTART_PROPERTY ? icalproperty_get_dtstart(p) : icalproperty_get_dtend(p);
    icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    return QString::fromLatin1(icaltime_as_ical_string(t)) +
           (tz ? QLatin1Char(' ') + QString::fromUtf8(icalparameter_get_tzid(tz)) : QString());
}

// The program's record of what it wrote in a field: "written SUMMARY", or "written no DESCRIPTION" when it wrote none.
// Its fingerprint itself is the program's own business; the tests see what it keeps through what the program does.
QString recordOf(icalproperty* p) {
    static const QStringList fields{"SUMMARY", "DESCRIPTION", "LOCATION", "TIMES", "TRANSP", "ALARM"};
    const QString name = QString::fromLatin1(icalproperty_get_x_name(p));
    // The name without the X-QUORVEL- prefix: "X-QUORVEL-LOCATION" gives "LOCATION".
    const QString field = name.mid(QStringLiteral("X-QUORVEL-").size());
    // Other X- properties, and X-QUORVEL- names outside the list, give an empty text; the callers
    // then list them as ordinary properties.
    if (!name.startsWith("X-QUORVEL-") || !fields.contains(field))
        return QString();
    // A value of "-" marks a field the program wrote nothing into.
    return QString::fromLatin1(icalproperty_get_value_as_string(p)) == "-" ? "written no " + field : "written " + field;
}

} // namespace

QStringList eventLines(const QByteArray& ics) {
    QStringList lines;
    icalcomponent* calendar = icalparser_parse_string(ics.constData());
    icalcomponent* event = calendar ? icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT) : nullptr;
    // An unreadable text and a calendar without a VEVENT both give the single line "no event".
    if (!event) {
        if (calendar)
            icalcomponent_free(calendar);
        return {"no event"};
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
        const icalproperty_kind kind = icalproperty_isa(p);
        const QString name = QString::fromLatin1(icalproperty_get_property_name(p));
        // X- properties that are records become "written" lines; other X- properties fall through
        // to the plain NAME=value branch below.
        if (kind == ICAL_DTSTART_PROPERTY || kind == ICAL_DTEND_PROPERTY)
            lines << name + '=' + timeText(p);
        else if (kind == ICAL_X_PROPERTY && !recordOf(p).isEmpty())
            lines << recordOf(p);
        else if (kind == ICAL_SUMMARY_PROPERTY || kind == ICAL_DESCRIPTION_PROPERTY || kind == ICAL_LOCATION_PROPERTY ||
                 kind == ICAL_CATEGORIES_PROPERTY || kind == ICAL_RRULE_PROPERTY || kind == ICAL_SEQUENCE_PROPERTY ||
                 kind == ICAL_TRANSP_PROPERTY || kind == ICAL_X_PROPERTY || kind == ICAL_ATTENDEE_PROPERTY ||
                 kind == ICAL_ORGANIZER_PROPERTY)
            lines << name + '=' + QString::fromUtf8(icalproperty_get_value_as_string(p));
    }
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        // The program's own reminder is marked as such.
        bool own = false;
        for (icalproperty* x = icalcomponent_get_first_property(alarm, ICAL_X_PROPERTY); x;
             x = icalcomponent_get_next_property(alarm, ICAL_X_PROPERTY))
            own = own || QByteArray(icalproperty_get_x_name(x)) == "X-QUORVEL-REMINDER";
        // The trigger is given in seconds, negative before the start: TRIGGER:-PT15M gives
        // "TRIGGER=-900", and an alarm without a TRIGGER gives 0.
        lines << QStringLiteral("%1TRIGGER=%2")
                     .arg(own ? "own " : "")
                     .arg(trigger ? icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration) : 0);
    }
    // Freeing the calendar also frees the event and its alarms, which are its children.
    icalcomponent_free(calendar);
    lines.sort();
    return lines;
}

namespace {
void addLines(icalcomponent* c, const QString& path, QStringList& lines) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    // Time zone definitions are skipped together with everything inside them.
    if (kind == ICAL_VTIMEZONE_COMPONENT)
        return;
    // Each line carries the component kinds from the root down, so under a VCALENDAR root an
    // alarm's trigger reads "VCALENDAR/VEVENT/VALARM/TRIGGER:-PT15M".
    const QString here = path + QString::fromLatin1(icalcomponent_kind_to_string(kind)) + '/';
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        if (icalproperty_isa(p) == ICAL_DTSTAMP_PROPERTY)
            continue;
        if (!recordOf(p).isEmpty()) {
            lines << here + recordOf(p);
            continue;
        }
        // One line, as the object writes it unfolded.
        QString text = QString::fromUtf8(icalproperty_as_ical_string(p));
        // libical folds long content lines with CRLF and a space; removing that sequence joins the
        // line, and trimming drops the CRLF at its end.
        text.remove(QStringLiteral("\r\n "));
        lines << here + text.trimmed();
    }
    for (icalcomponent* sub = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); sub;
         sub = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        addLines(sub, here, lines);
}
} // namespace

QStringList objectLines(const QByteArray& ics) {
    QStringList lines;
    icalcomponent* calendar = icalparser_parse_string(ics.constData());
    if (!calendar)
        return {"no object"};
    addLines(calendar, QString(), lines);
    icalcomponent_free(calendar);
    lines.sort();
    return lines;
}

QStringList changedLines(const QStringList& before, const QStringList& after) {
    QStringList changes;
    // Lines are compared whole and how often they occur is ignored: a line held twice before and
    // once after counts as unchanged.
    for (const QString& line : before)
        if (!after.contains(line))
            changes << "- " + line;
    for (const QString& line : after)
        if (!before.contains(line))
            changes << "+ " + line;
    changes.sort();
    return changes;
}

QByteArray changedElsewhere(const QByteArray& ics, const QStringList& lines, bool earlier) {
    icalcomponent* object = icalparser_parse_string(ics.constData());
    icalcomponent* event = object ? icalcomponent_get_first_component(object, ICAL_VEVENT_COMPONENT) : nullptr;
    bool changed = event != nullptr;
    QList<icalproperty*> records;
    // Records are gathered first and removed after the walk, so the walk never steps over
    // properties being taken out; without `earlier` none are gathered.
    for (icalproperty* p = event ? icalcomponent_get_first_property(event, ICAL_X_PROPERTY) : nullptr; p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (earlier && !recordOf(p).isEmpty())
            records << p;
    }
    for (icalproperty* record : records) {
        icalcomponent_remove_property(event, record);
        icalproperty_free(record);
    }
    for (const QString& line : lines) {
        if (!changed)
            break;
        if (line == "no alarm") {
            while (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT)) {
                icalcomponent_remove_component(event, alarm);
                icalcomponent_free(alarm);
            }
            continue;
        }
        // A line libical cannot read as a property empties the result: changed turns false, and
        // the loop stops at the next line.
        icalproperty* property = icalproperty_new_from_string(line.toUtf8().constData());
        changed = property != nullptr;
        // A standard property replaces every existing one of its kind, so "SUMMARY:Other" first
        // drops every SUMMARY. An X- property is added beside any that are already there.
        while (property && icalproperty_isa(property) != ICAL_X_PROPERTY) {
            icalproperty* old = icalcomponent_get_first_property(event, icalproperty_isa(property));
            if (!old)
                break;
            icalcomponent_remove_property(event, old);
            icalproperty_free(old);
        }
        if (property)
            icalcomponent_add_property(event, property);
    }
    QByteArray text;
    if (changed) {
        // Reached only when every line was read; the whole object, time zones included, is written
        // out.
        icalcomponent_set_sequence(event, icalcomponent_get_sequence(event) + 1);
        text = icalcomponent_as_ical_string(object);
    }
    if (object)
        icalcomponent_free(object);
    return text;
}

QStringList writtenRecord(bool description, bool location, bool reminder) {
    // The six fields come in the order of recordOf()'s list; a reminder of the program's own shows
    // as "written ALARM".
    return {"written SUMMARY",
            description ? "written DESCRIPTION" : "written no DESCRIPTION",
            location ? "written LOCATION" : "written no LOCATION",
            "written TIMES",
            "written TRANSP",
            reminder ? "written ALARM" : "written no ALARM"};
}
