#pragma once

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
    // Why no calendar was found: the error number and description an error box shows.
    long failureNumber() const { return m_failureNumber; }
    QString failure() const { return m_failure; }

private:
    void chooseNamed(PimSession& session, const QString& name, const QUrl& ownDefault);

    Mode m_mode = Mode::Own;
    QUrl m_calendar;
    long m_failureNumber = 0;
    QString m_failure;
};
