/*
 * Keeps the installed calendar functions in function-local statics, which install replaces
 * together. Each static call checks its function before calling it, so with nothing installed it
 * gives false, the empty text, or does nothing.
 */
#include "core/CalendarLink.h"

CalendarLink::Probe& CalendarLink::probe() {
    static Probe p;
    return p;
}

CalendarLink::Creator& CalendarLink::creator() {
    static Creator c;
    return c;
}

CalendarLink::Deleter& CalendarLink::deleter() {
    static Deleter d;
    return d;
}

void CalendarLink::install(Probe isInstalled, Creator createAppointment, Deleter deleteAppointment) {
    probe() = std::move(isInstalled);
    creator() = std::move(createAppointment);
    deleter() = std::move(deleteAppointment);
}

bool CalendarLink::isInstalled() {
    // An empty probe counts as no calendar, so the installed probe is called only when there is
    // one.
    return probe() && probe()();
}

QString CalendarLink::createAppointment(const Appointment& appointment) {
    return creator() ? creator()(appointment) : QString();
}

void CalendarLink::deleteAppointment(const Removal& removal) {
    if (deleter())
        deleter()(removal);
}
