#include "platform/formats/ICalEvent.h"

#include "platform/vb/Clock.h"

#include <QCryptographicHash>
#include <QTimeZone>
#include <libical/ical.h>
#include <memory>
#include <optional>

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

constexpr int kDefaultLeadMinutes = 15;

// What the program put on an event beside its own properties, marked so that a change leaves what the calendar's
// users added alone: the reminder it made (an alarm of its own) and the yearly rule it set.
const char* const kOwnAlarm = "X-QUORVEL-REMINDER";
const char* const kOwnRule = "X-QUORVEL-YEARLY";

// How the times are written: as local times of the system's time zone, with its TZID, when libical knows the zone
// and it differs from UTC (so that a yearly event keeps its time of day across daylight saving time); else as UTC
// times, which RFC 5545 writes with a "Z" and without a TZID.
struct LocalZone {
    QByteArray tzid;
    icaltimezone* zone = nullptr; // null: UTC times
};

LocalZone localZone(const QDateTime& at) {
    LocalZone z;
    const QTimeZone system = QTimeZone::systemTimeZone();
    if (system.offsetFromUtc(at) == 0 && !system.hasDaylightTime())
        return z;
    z.tzid = QTimeZone::systemTimeZoneId();
    icaltimezone* zone = z.tzid.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(z.tzid.constData());
    if (zone != icaltimezone_get_utc_timezone())
        z.zone = zone;
    return z;
}

icaltimetype fields(const QDateTime& t) {
    icaltimetype it = icaltime_null_time();
    it.year = t.date().year();
    it.month = t.date().month();
    it.day = t.date().day();
    it.hour = t.time().hour();
    it.minute = t.time().minute();
    it.second = t.time().second();
    it.is_date = 0;
    return it;
}

icaltimetype utcTime(const QDateTime& t) {
    icaltimetype it = fields(t.toUTC());
    return icaltime_set_timezone(&it, icaltimezone_get_utc_timezone());
}

void removeAll(icalcomponent* c, icalproperty_kind kind) {
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

void replace(icalcomponent* c, icalproperty* p) {
    removeAll(c, icalproperty_isa(p));
    icalcomponent_add_property(c, p);
}

void setText(icalcomponent* c, icalproperty_kind kind, const QString& text) {
    removeAll(c, kind);
    if (text.isEmpty())
        return;
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_text(text.toUtf8().constData()));
    icalcomponent_add_property(c, p);
}

icaltimetype allDayDate(const QDate& d) {
    icaltimetype it = icaltime_null_date();
    it.year = d.year();
    it.month = d.month();
    it.day = d.day();
    return it;
}

void setTime(icalcomponent* event, icalproperty_kind kind, const icaltimetype& it, const LocalZone& z) {
    removeAll(event, kind);
    icalproperty* p = kind == ICAL_DTSTART_PROPERTY ? icalproperty_new_dtstart(it) : icalproperty_new_dtend(it);
    if (!it.is_date && z.zone)
        icalproperty_add_parameter(p, icalparameter_new_tzid(z.tzid.constData()));
    icalcomponent_add_property(event, p);
}

icaltimetype timeOf(const QDateTime& t, const LocalZone& z) {
    return z.zone ? fields(t) : utcTime(t);
}

// The zone's definition from the start on, under the zone's own name; one that the object held under that name
// before is replaced, so that it covers the new start.
void setTimeZone(icalcomponent* calendar, const LocalZone& z, const QDateTime& start) {
    if (!z.zone)
        return;
    QList<icalcomponent*> old;
    for (icalcomponent* tz = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); tz;
         tz = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty* id = icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY);
        if (id && z.tzid == icalproperty_get_tzid(id))
            old << tz;
    }
    for (icalcomponent* tz : old) {
        icalcomponent_remove_component(calendar, tz);
        icalcomponent_free(tz);
    }
    icalcomponent* builtin = icaltimezone_get_component(z.zone);
    if (!builtin)
        return;
    icalcomponent* tz = icalcomponent_new_clone(builtin);
    icaltimezone_truncate_vtimezone(tz, utcTime(start), icaltime_null_time(), 0);
    if (icalproperty* id = icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(id, z.tzid.constData());
    icalcomponent_add_component(calendar, tz);
}

icalproperty* trigger(int minutesBefore) {
    icaltriggertype t;
    t.time = icaltime_null_time();
    t.duration = icaldurationtype_null_duration();
    t.duration.is_neg = 1;
    t.duration.minutes = unsigned(minutesBefore);
    return icalproperty_new_trigger(t);
}

icalproperty* markOf(icalcomponent* c, const char* mark) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (qstricmp(icalproperty_get_x_name(p), mark) == 0)
            return p;
    return nullptr;
}

void setMark(icalcomponent* c, const char* mark, bool on) {
    icalproperty* found = markOf(c, mark);
    if (on && !found) {
        icalproperty* p = icalproperty_new_x("TRUE");
        icalproperty_set_x_name(p, mark);
        icalcomponent_add_property(c, p);
    } else if (!on && found) {
        icalcomponent_remove_property(c, found);
        icalproperty_free(found);
    }
}

// The alarms of the event: the program's own, and those set in the calendar.
struct Alarms {
    QList<icalcomponent*> own;
    QList<icalcomponent*> others;
};

Alarms alarmsOf(icalcomponent* event) {
    Alarms alarms;
    for (icalcomponent* a = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT))
        (markOf(a, kOwnAlarm) ? alarms.own : alarms.others) << a;
    return alarms;
}

// Removes the program's own alarms; true when there were any.
bool removeOwnAlarms(icalcomponent* event) {
    const QList<icalcomponent*> own = alarmsOf(event).own;
    for (icalcomponent* alarm : own) {
        icalcomponent_remove_component(event, alarm);
        icalcomponent_free(alarm);
    }
    return !own.isEmpty();
}

icalcomponent* newOwnAlarm(icalcomponent* event, const ICalEventValues& values) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    const QString text = values.summary.isEmpty() ? QStringLiteral("Herinnering") : values.summary;
    icalcomponent_add_property(alarm, icalproperty_new_description(text.toUtf8().constData()));
    setMark(alarm, kOwnAlarm, true);
    icalcomponent_add_component(event, alarm);
    return alarm;
}

// The reminder as the program writes it: one alarm of its own, the configured lead time ahead of a yearly event and a
// quarter of an hour ahead of another; none when the action does not remind. Alarms set in the calendar stay.
void setReminder(icalcomponent* event, const ICalEventValues& values) {
    if (!values.reminder) {
        removeOwnAlarms(event);
        return;
    }
    const QList<icalcomponent*> own = alarmsOf(event).own;
    for (qsizetype i = 1; i < own.size(); ++i) {
        icalcomponent_remove_component(event, own.at(i));
        icalcomponent_free(own.at(i));
    }
    icalcomponent* alarm = own.isEmpty() ? newOwnAlarm(event, values) : own.first();
    replace(alarm, trigger(values.yearly ? values.yearlyLeadMinutes : kDefaultLeadMinutes));
}

// The reminder of an event that holds no record of what the program wrote there, nor is it known otherwise: an alarm
// set in the calendar serves as the reminder of an event that is not yearly, and the program's own keeps the lead time
// it has; a yearly event reminds the configured lead time ahead.
void setReminderUnrecorded(icalcomponent* event, const ICalEventValues& values) {
    if (!values.reminder) {
        removeOwnAlarms(event);
        return;
    }
    const Alarms alarms = alarmsOf(event);
    icalcomponent* alarm = alarms.own.value(0);
    if (!alarm) {
        if (!values.yearly && !alarms.others.isEmpty())
            return;
        alarm = newOwnAlarm(event, values);
    }
    if (values.yearly || !icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
        replace(alarm, trigger(values.yearly ? values.yearlyLeadMinutes : kDefaultLeadMinutes));
}

// How many minutes ahead the program's own alarm of the event reminds; none without one, or at a set moment.
std::optional<int> ownLeadMinutes(icalcomponent* event) {
    icalcomponent* alarm = alarmsOf(event).own.value(0);
    icalproperty* p = alarm ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY) : nullptr;
    if (!p)
        return std::nullopt;
    const icaltriggertype t = icalproperty_get_trigger(p);
    if (!icaltime_is_null_time(t.time))
        return std::nullopt;
    return -icaldurationtype_as_int(t.duration) / 60;
}

void stamp(icalcomponent* event) {
    replace(event, icalproperty_new_dtstamp(utcTime(Clock::now())));
}

// Every year on the start's day; one on 29 February on the last day of February, so that it comes every year.
icalrecurrencetype yearlyRule(const QDate& start) {
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    rule.freq = ICAL_YEARLY_RECURRENCE;
    rule.interval = 1;
    if (start.month() == 2 && start.day() == 29) {
        rule.by_month[0] = 2;
        rule.by_month_day[0] = -1;
    }
    return rule;
}

// A yearly event recurs by the program's rule, from the day the event starts on; when it is yearly no more, the rule
// the program set goes, and a recurrence the calendar gave it stays.
void setRecurrence(icalcomponent* event, const ICalEventValues& values) {
    if (values.yearly) {
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const QDate day =
            icaltime_is_null_time(start) ? values.start.date() : QDate(start.year, start.month, start.day);
        replace(event, icalproperty_new_rrule(yearlyRule(day)));
    } else if (markOf(event, kOwnRule)) {
        removeAll(event, ICAL_RRULE_PROPERTY);
    }
    setMark(event, kOwnRule, values.yearly);
}

void setTimes(icalcomponent* calendar, icalcomponent* event, const ICalEventValues& values) {
    removeAll(event, ICAL_DURATION_PROPERTY);
    const LocalZone z = localZone(values.start);
    if (values.allDay) {
        // The end of whole days is the day after the last (RFC 5545, 3.6.1).
        const QDate first = values.start.date();
        const QDate last = qMax(first, values.end.date());
        setTime(event, ICAL_DTSTART_PROPERTY, allDayDate(first), z);
        setTime(event, ICAL_DTEND_PROPERTY, allDayDate(last.addDays(1)), z);
        return;
    }
    // Every occurrence of a yearly event lasts as the action does, from its start to its end.
    const QDateTime end = values.end < values.start ? values.start : values.end;
    setTimeZone(calendar, z, values.start);
    setTime(event, ICAL_DTSTART_PROPERTY, timeOf(values.start, z), z);
    setTime(event, ICAL_DTEND_PROPERTY, timeOf(end, z), z);
}

// The fields the program writes, each with the properties it consists of and the mark that records what the program
// last wrote there. The reminder consists of the program's own alarms.
enum class Own { Summary, Description, Location, Times, Transp, Alarm };
struct OwnField {
    Own field;
    const char* name;
    const char* mark;
    QList<icalproperty_kind> kinds;
};
const QList<OwnField>& ownFields() {
    static const QList<OwnField> fields{
        {Own::Summary, "SUMMARY", "X-QUORVEL-SUMMARY", {ICAL_SUMMARY_PROPERTY}},
        {Own::Description, "DESCRIPTION", "X-QUORVEL-DESCRIPTION", {ICAL_DESCRIPTION_PROPERTY}},
        {Own::Location, "LOCATION", "X-QUORVEL-LOCATION", {ICAL_LOCATION_PROPERTY}},
        {Own::Times, "TIMES", "X-QUORVEL-TIMES", {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_DURATION_PROPERTY}},
        {Own::Transp, "TRANSP", "X-QUORVEL-TRANSP", {ICAL_TRANSP_PROPERTY}},
        {Own::Alarm, "ALARM", "X-QUORVEL-ALARM", {}}, // the last
    };
    return fields;
}

// A field as the program writes it. An empty text removes the property: apply() decides where the program may.
void writeField(Own field, icalcomponent* calendar, icalcomponent* event, const ICalEventValues& values) {
    switch (field) {
    case Own::Summary:
        setText(event, ICAL_SUMMARY_PROPERTY, values.summary);
        break;
    case Own::Description:
        setText(event, ICAL_DESCRIPTION_PROPERTY, values.description);
        break;
    case Own::Location:
        setText(event, ICAL_LOCATION_PROPERTY, values.location);
        break;
    case Own::Times:
        setTimes(calendar, event, values);
        break;
    case Own::Transp:
        replace(event, icalproperty_new_transp(ICAL_TRANSP_OPAQUE));
        break;
    case Own::Alarm:
        setReminder(event, values);
        break;
    }
}

QByteArray propertiesText(icalcomponent* c, icalproperty_kind kind) {
    QByteArray text;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p; p = icalcomponent_get_next_property(c, kind)) {
        const char* tzid = icalproperty_get_parameter_as_string(p, "TZID");
        text += QByteArray(icalproperty_kind_to_string(kind)) + ';' + (tzid ? tzid : "") + ':' +
                icalproperty_get_value_as_string(p) + '\n';
    }
    return text;
}

// When an alarm goes off, by what it means: a server may write the same lead time otherwise ("-PT1440M" as "-P1D").
QByteArray triggerText(icalcomponent* alarm) {
    QByteArray text;
    for (icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY); p;
         p = icalcomponent_get_next_property(alarm, ICAL_TRIGGER_PROPERTY)) {
        const icaltriggertype t = icalproperty_get_trigger(p);
        text += icaltime_is_null_time(t.time) ? "TRIGGER:" + QByteArray::number(icaldurationtype_as_int(t.duration))
                                              : QByteArray("TRIGGER:") + icaltime_as_ical_string(t.time);
        text += '\n';
    }
    return text;
}

// What the field holds in the event, as a short fingerprint; "-" when the event has none of its properties.
QByteArray fingerprint(icalcomponent* event, const OwnField& field) {
    QByteArray text;
    for (icalproperty_kind kind : field.kinds)
        text += propertiesText(event, kind);
    if (field.field == Own::Alarm) {
        for (icalcomponent* alarm : alarmsOf(event).own)
            text += "VALARM\n" + triggerText(alarm);
    }
    if (text.isEmpty())
        return "-";
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(16);
}

// What the program wrote in the field the last time: as the event records it, else as the values it wrote then give
// it; none when neither is known. The program has only ever written "busy", so an event without a record that says
// anything else had that from it.
std::optional<QByteArray> recorded(icalcomponent* event, const OwnField& field, const QByteArray& now,
                                   const QByteArray& wanted, icalcomponent* earlier) {
    if (icalproperty* mark = markOf(event, field.mark))
        return QByteArray(icalproperty_get_value_as_string(mark));
    if (earlier)
        return fingerprint(earlier, field);
    if (field.field == Own::Transp && now != "-")
        return wanted;
    return std::nullopt;
}

void setRecord(icalcomponent* event, const OwnField& field, const QByteArray& value) {
    setMark(event, field.mark, false);
    icalproperty* p = icalproperty_new_x(value.constData());
    icalproperty_set_x_name(p, field.mark);
    icalcomponent_add_property(event, p);
}

// The event as the program writes it anew: every field its own.
Component scratchEvent(const ICalEventValues& values) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_component(calendar.get(), event);
    for (const OwnField& field : ownFields())
        writeField(field.field, calendar.get(), event, values);
    return calendar;
}

// What the program adds beside its fields, after them: the recurrence starts on the event's day.
void finish(icalcomponent* event, const ICalEventValues& values) {
    setRecurrence(event, values);
    stamp(event);
}

// The event as the program wrote it with the values it wrote the last time. The lead time of a yearly reminder is the
// configuration's, which may have changed since: the event's own alarm says what it was.
Component earlierEvent(icalcomponent* event, ICalEventValues before) {
    if (const std::optional<int> lead = ownLeadMinutes(event); lead && before.yearly)
        before.yearlyLeadMinutes = *lead;
    return scratchEvent(before);
}

// A new event: every field the program's.
void applyAnew(icalcomponent* calendar, icalcomponent* event, const ICalEventValues& values) {
    for (const OwnField& field : ownFields()) {
        writeField(field.field, calendar, event, values);
        setRecord(event, field, fingerprint(event, field));
    }
    finish(event, values);
}

icalcomponent* eventOf(const Component& calendar) {
    return calendar ? icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT) : nullptr;
}

// Sets each of the program's fields that the calendar left as the program wrote it, or that the program changes too.
void apply(icalcomponent* calendar, icalcomponent* event, const ICalEventValues& values,
           const std::optional<ICalEventValues>& before, ICalEventMerge* merge) {
    const Component wanted = scratchEvent(values);
    const Component earlier = before ? earlierEvent(event, *before) : Component();
    for (const OwnField& field : ownFields()) {
        const QByteArray want = fingerprint(eventOf(wanted), field);
        const QByteArray now = fingerprint(event, field);
        const std::optional<QByteArray> last = recorded(event, field, now, want, eventOf(earlier));
        bool write = true;
        if (!last) // not known: the program's value, but nothing removed that it cannot show it wrote
            write = field.field == Own::Alarm || want != "-" || now == "-";
        else if (now != *last) // changed in the calendar: it stays, unless the program changed the field too
            write = want != *last;
        if (merge && last && now != *last && now != want)
            (write ? merge->overruled : merge->kept) << QString::fromLatin1(field.name);
        if (write && !last && field.field == Own::Alarm)
            setReminderUnrecorded(event, values);
        else if (write)
            writeField(field.field, calendar, event, values);
        setRecord(event, field, want);
    }
    finish(event, values);
}

QByteArray calendarText(icalcomponent* calendar) {
    char* s = icalcomponent_as_ical_string_r(calendar);
    QByteArray out(s);
    icalmemory_free_buffer(s);
    return out;
}

// The stored object and its event (the series itself, not one of its changed occurrences).
struct Stored {
    Component calendar;
    icalcomponent* event = nullptr;
};

Stored parse(const QByteArray& ics, QString* error) {
    Stored s;
    s.calendar.reset(icalparser_parse_string(ics.constData()));
    if (s.calendar && icalcomponent_isa(s.calendar.get()) == ICAL_VCALENDAR_COMPONENT) {
        for (icalcomponent* e = icalcomponent_get_first_component(s.calendar.get(), ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(s.calendar.get(), ICAL_VEVENT_COMPONENT)) {
            if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
                s.event = e;
                break;
            }
        }
    }
    if (!s.event && error)
        *error = QStringLiteral("Het opgeslagen item is geen afspraak.");
    return s;
}

void raiseSequence(icalcomponent* event) {
    icalcomponent_set_sequence(event, icalcomponent_get_sequence(event) + 1);
}

} // namespace

QByteArray ICalEvent::create(const QString& uid, const QString& categories, const ICalEventValues& values) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quorvel//Quorvel2//NL"));
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_component(calendar.get(), event);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_sequence(0));
    if (!categories.isEmpty())
        icalcomponent_add_property(event, icalproperty_new_categories(categories.toUtf8().constData()));
    applyAnew(calendar.get(), event, values);
    return calendarText(calendar.get());
}

QByteArray ICalEvent::update(const QByteArray& stored, const ICalEventValues& values,
                             const std::optional<ICalEventValues>& before, QString* error, ICalEventMerge* merge) {
    Stored s = parse(stored, error);
    if (!s.event)
        return QByteArray();
    apply(s.calendar.get(), s.event, values, before, merge);
    raiseSequence(s.event);
    return calendarText(s.calendar.get());
}

QByteArray ICalEvent::silence(const QByteArray& stored, QString* error) {
    Stored s = parse(stored, error);
    if (!s.event)
        return QByteArray();
    if (!removeOwnAlarms(s.event))
        return stored; // only reminders set in the calendar, which stay
    // The program itself took its reminder away: one asked for again is written.
    const OwnField& alarm = ownFields().last();
    setRecord(s.event, alarm, fingerprint(s.event, alarm));
    raiseSequence(s.event);
    stamp(s.event);
    return calendarText(s.calendar.get());
}
