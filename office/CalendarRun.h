#pragma once

#include "core/CalendarBacklog.h"
#include "office/CalendarChoice.h"
#include "office/CalendarProblem.h"
#include "office/PimSession.h"

#include <QHash>
#include <atomic>
#include <functional>

class CalendarResource;

// Carries pieces of calendar work out on the account's server, over one session: off the window thread. An event is
// found by its UID alone, wherever in time it stands; a write of an event that is not there makes it under that UID,
// so that work carried out twice (once lost on its way back, once again) never makes two events.
class CalendarRun {
public:
    // A request under way stops within a second once *stop is set; what it was for then waits.
    explicit CalendarRun(const PimAccount& account, const std::atomic<bool>* stop = nullptr);
    ~CalendarRun();

    CalendarProblem perform(const CalendarWork& work);

private:
    const CalendarChoice& choose(const QString& recipient);
    CalendarProblem write(CalendarResource& event, const CalendarWork& work);
    static CalendarProblem remove(CalendarResource& event);
    static CalendarProblem silence(CalendarResource& event);
    static CalendarProblem changeFound(CalendarResource& event,
                                       const std::function<CalendarProblem(CalendarResource&)>& change);

    PimSession m_session;
    QHash<QString, CalendarChoice> m_choices; // by recipient text, chosen once a run
};
