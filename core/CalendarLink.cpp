#include "core/CalendarLink.h"

CalendarLink::Probe& CalendarLink::probe() {
    static Probe p;
    return p;
}

CalendarLink::Creator& CalendarLink::creator() {
    static Creator c;
    return c;
}

void CalendarLink::install(Probe isInstalled, Creator createAppointment) {
    probe() = std::move(isInstalled);
    creator() = std::move(createAppointment);
}

bool CalendarLink::isInstalled() {
    return probe() && probe()();
}

QString CalendarLink::createAppointment(const Appointment& appointment) {
    return creator() ? creator()(appointment) : QString();
}
