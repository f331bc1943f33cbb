#pragma once

#include "core/CalendarLink.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class Connection;

// One piece of calendar work: the event of a UID (the EntryID the book keeps) written with an appointment's values,
// removed, or its reminder switched off, in the calendar that the recipient text chooses.
struct CalendarWork {
    enum class Kind { Write, Remove, Silence };

    qint64 id = 0; // its row in the backlog; 0 while it is kept nowhere
    Kind kind = Kind::Write;
    // A write of an event that was never made: one that is not there is made. A write of an event made before finds
    // it gone when the calendar's users deleted it, and makes none.
    bool newEvent = false;
    CalendarLink::Appointment appointment; // entryId and recipient for every kind; the rest for a write
    int leadMinutes = 1440;                // how long before a yearly event its reminder goes off
};

// The calendar work that could not reach the calendar yet, kept in the address book (tblAgendaWachtrij) so that it
// survives a restart and every workstation sees it, until one of them carries it out. The work of one event is
// carried out in the order it was kept. A workstation claims the rows it is carrying out, so that no two do the same
// work at once; a claim older than ten minutes was left by a program that ended and counts no more.
class CalendarBacklog {
public:
    explicit CalendarBacklog(Connection& db) : m_db(db) {}

    // Keeps the work behind the work kept before; false when it could not be written.
    bool add(const CalendarWork& work, const QString& why);
    // How many pieces wait; nullopt when the backlog cannot be read.
    std::optional<qint64> count();

    struct Claim {
        QList<CalendarWork> work; // claimed for this workstation, in order
        QSet<QString> heldBack;   // EntryIDs whose earlier work stays unclaimed: their later work waits too
    };
    // Claims, in order, up to `limit` pieces that no other workstation holds: of every event, or of the one EntryID.
    Claim claim(const QString& workstation, int limit, const QString& entryId = QString());
    // Carried out (or given up): the row goes.
    bool finish(qint64 id);
    // Not carried out: the row waits for the next attempt, with why (when known).
    bool release(qint64 id, const QString& why);

    QString error() const;

    // A name of this running program for its claims: computer, process and a random part.
    static QString thisWorkstation();

private:
    Connection& m_db;
};
