#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The personal-information manager's calendar, which the office integration provides. Core code reaches it only
// through here; until the office integration installs itself there is no calendar.
class CalendarLink {
public:
    struct Appointment {
        QString entryId; // the item written before; empty for a new one
        QDateTime start;
        QDateTime end;
        bool reminder = false;
        QString description;
        QString recipient; // whose calendar; empty for the user's own
        QString location;
        bool yearly = false;
    };
    using Creator = std::function<QString(const Appointment&)>;
    using Probe = std::function<bool()>;

    // Installs the calendar; empty functions remove it again.
    static void install(Probe isInstalled, Creator createAppointment);
    // True when the calendar program can be reached.
    static bool isInstalled();
    // Creates or changes the appointment and gives its EntryID; the empty text when there is no calendar.
    static QString createAppointment(const Appointment& appointment);

private:
    static Probe& probe();
    static Creator& creator();
};
