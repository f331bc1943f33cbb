#pragma once

#include "core/CalendarLink.h"

#include <QString>
#include <QUrl>

struct PimAccount;
struct WebDavReply;

// Why a piece of calendar work was not carried out, and what the user reads of it: what failed and what to do, in
// Dutch; the request and the server's own words go to the calendar's log file.
class CalendarProblem {
public:
    enum class Kind {
        None,        // carried out
        Unreachable, // no answer, or an answer to try later
        NoLogin,     // the server refuses the account's log-in
        NoRight,     // the account may not write in the calendar
        NoCalendar,  // the calendar is not on the server
        NotSet,      // no calendar is set up
        Full,        // the server has no room left
        Conflict,    // the event was changed elsewhere at every attempt to write it
        Refused,     // the server refuses this event, or what is stored under its UID is no event
        Gone,        // the event was made before and has been deleted in the calendar since
    };

    CalendarProblem() = default;
    CalendarProblem(Kind kind, const QString& technical) : m_kind(kind), m_technical(technical) {}
    // The problem a failed or refused request shows; None for an answer of success.
    static CalendarProblem of(const WebDavReply& reply, const QString& request);

    Kind kind() const { return m_kind; }
    bool none() const { return m_kind == Kind::None; }
    // The work waits and is tried again: the server, the account or the calendar stands in its way, not the work.
    bool keepsWaiting() const {
        return m_kind != Kind::None && m_kind != Kind::Refused && m_kind != Kind::Gone && !m_silent;
    }
    // Whatever comes next on the same server meets the same: the server does not answer or refuses the log-in.
    bool endsRun() const { return m_kind == Kind::Unreachable || m_kind == Kind::NoLogin; }

    // A person's calendar that cannot be written is passed over without a word (the work is given up).
    // An event deleted there is still told of.
    void passOver() { m_silent = !endsRun() && m_kind != Kind::Gone; }
    bool silent() const { return m_silent; }

    // The user chose not to wait for the server: the work waits without a word.
    bool stoppedByUser() const { return m_stopped; }

    void setCalendar(const QUrl& calendar) { m_calendar = calendar; }
    // What the log should say beside the outcome (the fields the calendar had changed); empty for nothing.
    void setNote(const QString& note) { m_note = note; }
    QString note() const { return m_note; }
    QString technical() const { return m_technical; }

    // The box's text when the work waits: what stands in the way and what to do about it.
    QString waitingMessage(const PimAccount& account) const;
    // The box's text when the work was given up.
    QString refusedMessage(const PimAccount& account) const;
    // The question when the appointment's event was deleted in the calendar: make it again?
    static QString goneQuestion(const PimAccount& account, const CalendarLink::Appointment& appointment);
    // The box's text when the work could neither be carried out nor kept for later (why is in the log).
    static QString notKeptMessage();

    // Appends a line to the calendar's log file.
    static void log(const QString& line);
    static QString logFile();

private:
    QString calendarName(const PimAccount& account) const;

    Kind m_kind = Kind::None;
    QString m_technical;
    QString m_cause; // the failure as the user reads it
    QUrl m_calendar;
    QString m_note;
    bool m_silent = false;
    bool m_stopped = false;
};
