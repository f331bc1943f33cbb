#pragma once

#include "platform/formats/WebDavClient.h"

#include <QString>
#include <QUrl>

class PimSession;

// The calendar an appointment goes to, by the configured recipient text. Empty: the account's default calendar. A
// text with "\": the calendar that path leads to from the server's root, else the default. Any other text names a
// person: when "<root>/<name>/" exists, that home's calendar of the default's name; otherwise the user's own
// calendar of that name beside the default, else the default itself.
class CalendarChoice {
public:
    enum class Mode { Own, Path, Named };

    static CalendarChoice choose(PimSession& session, const QString& recipient);

    Mode mode() const { return m_mode; }
    bool found() const { return !m_calendar.isEmpty(); }
    QUrl calendar() const { return m_calendar; }
    // Without a calendar: the request that failed on the way to a person's calendar; none when no default calendar
    // is set up.
    const WebDavReply& failedReply() const { return m_failedReply; }

private:
    void chooseNamed(PimSession& session, const QString& name, const QUrl& ownDefault);

    Mode m_mode = Mode::Own;
    QUrl m_calendar;
    WebDavReply m_failedReply;
};
