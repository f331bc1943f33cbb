#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/CalendarBacklog.h"
#include "office/CalendarProblem.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>
#endif

class QThread;
struct PimAccount;

// The program's calendar work: carried out at once when the calendar answers; otherwise kept in the book's backlog
// (CalendarBacklog) and carried out later, in order, by whichever workstation reaches the calendar first. This
// program tries the waiting work in the background: soon after start-up, every retry interval, and right after a
// piece of work that reached the calendar. A server that let a request run into its time limit is not asked again
// at every action for a minute: the work waits at once. The user is told once that the calendar is behind, not at
// every action, and told again only after it has caught up.
class CalendarSync : public QObject {
    Q_OBJECT

public:
    static CalendarSync& instance();
    ~CalendarSync() override;

    enum class Outcome {
        Done,    // carried out
        Waits,   // kept in the backlog, to be carried out later
        GivenUp, // the server refuses it, or a person's calendar passes it over
        Gone,    // a write of an event that was deleted in the calendar: nothing was made
    };
    // Carries the work out now, after the waiting work of the same event, while the window thread waits as it does
    // for a worker (within the requests' time limits); a window says so when that takes a while, and lets the user go
    // on without waiting (the work is then kept in the backlog).
    Outcome carryOut(const CalendarWork& given);

    // Starts the background attempts.
    void start();
    // Tries the waiting work in the background now, unless an attempt is under way.
    void retry();
    // Ends a background attempt after its current piece of work, and waits until its outcome is in the book.
    void stopRetry();

    // The time until the background's next attempt and between its attempts (the first after start() included).
    void setRetryInterval(int milliseconds);
    bool retrying() const { return m_thread != nullptr; }

signals:
    // A background attempt has ended and its outcome is in the book.
    void retried();

private:
    struct Attempt;

    CalendarSync();
    void attemptEnded();
    // Writes the outcome of claimed work into the book: carried out or given up, the row goes; else it waits.
    void settle(const QList<CalendarWork>& work, const QList<std::optional<CalendarProblem>>& outcomes);
    // After work that reached the calendar: what still waits is tried at once; nothing waits, the user may be told
    // again next time.
    void reached();
    void tellBehind(const CalendarProblem& problem);
    // Runs the work of this event on the server, the earlier work kept for it first; while the window thread waits.
    void runNow(const PimAccount& account, const CalendarWork& work, const CalendarBacklog::Claim& earlier,
                QList<std::optional<CalendarProblem>>& outcomes, std::optional<CalendarProblem>& outcome);

    QTimer m_timer;
    QTimer m_firstRetry;
    QThread* m_thread = nullptr;
    std::unique_ptr<Attempt> m_attempt;
    bool m_foreground = false;
    bool m_told = false;
    // Since a request to that server ran into its time limit: the work waits without asking it, for why.
    QElapsedTimer m_quiet;
    QUrl m_quietServer;
    CalendarProblem m_quietProblem;
    CalendarProblem::Kind m_loggedWaiting = CalendarProblem::Kind::None;
};
