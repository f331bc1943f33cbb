#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// The personal-information manager's calendar, which the office integration provides. Core code and the windows
// reach it only through here; until the office integration installs itself there is no calendar.
class CalendarLink {
public:
    // What an appointment shows of an action.
    struct Values {
        QDateTime start;
        QDateTime end;
        bool reminder = false;
        QString description;
        QString location;
        bool yearly = false;
        // An event of whole days, from the start's day through the end's, without times of day (an action without
        // times, a birthday).
        bool allDay = false;
    };
    struct Appointment : Values {
        Appointment() = default;
        explicit Appointment(const Values& values) : Values(values) {}

        QString entryId;   // the item written before; empty for a new one
        QString recipient; // whose calendar; empty for the user's own
        // What the item was written with the last time, as the action was stored before this change: it tells what
        // the calendar's users changed since in an item that keeps no record of its own. None for a new item, or
        // when not known.
        std::optional<Values> before;
    };
    struct Removal {
        QString entryId; // the item to delete; nothing happens when it is empty or not found
        QDateTime start;
        QDateTime end;
        bool reminderOnly = false; // only switch the reminder off and keep the item
        QString recipient;
        bool yearly = false;
    };
    using Creator = std::function<QString(const Appointment&)>;
    using Deleter = std::function<void(const Removal&)>;
    using Probe = std::function<bool()>;

    // Installs the calendar; empty functions remove it again.
    static void install(Probe isInstalled, Creator createAppointment, Deleter deleteAppointment = {});
    // True when the calendar program can be reached.
    static bool isInstalled();
    // Creates or changes the appointment and gives its EntryID; the empty text when there is no calendar.
    static QString createAppointment(const Appointment& appointment);
    // Deletes the appointment, or switches its reminder off; nothing when there is no calendar.
    static void deleteAppointment(const Removal& removal);

private:
    static Probe& probe();
    static Creator& creator();
    static Deleter& deleter();
};
