#include "platform/formats/ICalEvent.h"

#include "platform/vb/Clock.h"

#include <QTimeZone>
#include <libical/ical.h>
#include <memory>

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

constexpr int kDefaultLeadMinutes = 15;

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

void removeComponents(icalcomponent* c, icalcomponent_kind kind) {
    while (icalcomponent* child = icalcomponent_get_first_component(c, kind)) {
        icalcomponent_remove_component(c, child);
        icalcomponent_free(child);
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

icaltimetype dateOf(const QDate& d) {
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

void setReminder(icalcomponent* event, const ICalEventValues& values) {
    if (!values.reminder) {
        removeComponents(event, ICAL_VALARM_COMPONENT);
        return;
    }
    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    if (alarm && !values.yearly)
        return; // the reminder keeps the lead time it has
    if (!alarm) {
        alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        const QString text = values.summary.isEmpty() ? QStringLiteral("Herinnering") : values.summary;
        icalcomponent_add_property(alarm, icalproperty_new_description(text.toUtf8().constData()));
        icalcomponent_add_component(event, alarm);
    }
    if (values.yearly || !icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
        replace(alarm, trigger(values.yearly ? values.yearlyLeadMinutes : kDefaultLeadMinutes));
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

void setTimes(icalcomponent* calendar, icalcomponent* event, const ICalEventValues& values) {
    removeAll(event, ICAL_DURATION_PROPERTY);
    const LocalZone z = localZone(values.start);
    if (values.allDay) {
        // The end of whole days is the day after the last (RFC 5545, 3.6.1); a yearly event lasts one day.
        const QDate first = values.start.date();
        const QDate last = values.yearly ? first : qMax(first, values.end.date());
        setTime(event, ICAL_DTSTART_PROPERTY, dateOf(first), z);
        setTime(event, ICAL_DTEND_PROPERTY, dateOf(last.addDays(1)), z);
        return;
    }
    const QDateTime end =
        values.yearly ? values.start.addSecs(1440 * 60) : (values.end < values.start ? values.start : values.end);
    setTimeZone(calendar, z, values.start);
    setTime(event, ICAL_DTSTART_PROPERTY, timeOf(values.start, z), z);
    setTime(event, ICAL_DTEND_PROPERTY, timeOf(end, z), z);
}

void apply(icalcomponent* calendar, icalcomponent* event, const ICalEventValues& values) {
    setTimes(calendar, event, values);
    setText(event, ICAL_SUMMARY_PROPERTY, values.summary);
    setText(event, ICAL_DESCRIPTION_PROPERTY, values.description);
    setText(event, ICAL_LOCATION_PROPERTY, values.location);
    replace(event, icalproperty_new_transp(ICAL_TRANSP_OPAQUE));
    if (values.yearly)
        replace(event, icalproperty_new_rrule(yearlyRule(values.start.date())));
    setReminder(event, values);
    stamp(event);
}

QByteArray text(icalcomponent* calendar) {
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
    apply(calendar.get(), event, values);
    return text(calendar.get());
}

QByteArray ICalEvent::update(const QByteArray& stored, const ICalEventValues& values, QString* error) {
    Stored s = parse(stored, error);
    if (!s.event)
        return QByteArray();
    apply(s.calendar.get(), s.event, values);
    raiseSequence(s.event);
    return text(s.calendar.get());
}

QByteArray ICalEvent::silence(const QByteArray& stored, QString* error) {
    Stored s = parse(stored, error);
    if (!s.event)
        return QByteArray();
    removeComponents(s.event, ICAL_VALARM_COMPONENT);
    raiseSequence(s.event);
    stamp(s.event);
    return text(s.calendar.get());
}
