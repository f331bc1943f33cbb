/*
 * Carries out one piece of calendar work: perform takes the recipient's calendar, chosen once per
 * run, builds a CalendarResource for the appointment's EntryID and passes it to write, remove or
 * silence. Each of these fetches the event before changing it, so the PUT or DELETE carries its
 * ETag, and goes round again, at most kAttempts times, only while the server answers 412. The
 * result is a CalendarProblem, None on success, which may carry a note for the log.
 */
#include "office/CalendarRun.h"

#include "office/CalendarResource.h"
#include "platform/formats/ICalEvent.h"

#include <QHash>
#include <optional>

namespace {
const QString kCategory = QStringLiteral("Quorvel");
// A write or delete that meets an event changed meanwhile reads it again and tries again; what still meets a change
// waits for later.
constexpr int kAttempts = 3;

// HTTP 412 Precondition Failed, the answer to a conditional request whose ETag no longer matches;
// it is the only status that sends write and changeFound round again.
constexpr long kPreconditionFailed = 412;

ICalEventValues eventValues(const CalendarLink::Values& a, int leadMinutes) {
    ICalEventValues v;
    v.start = a.start;
    v.end = a.end;
    v.allDay = a.allDay;
    v.reminder = a.reminder;
    v.yearly = a.yearly;
    v.yearlyLeadMinutes = leadMinutes;
    v.location = a.location;
    // A line break as the program writes it (CR LF), or as typed on this system (LF).
    qsizetype lineBreak = a.description.indexOf(QStringLiteral("\r\n"));
    if (lineBreak < 0)
        lineBreak = a.description.indexOf(QLatin1Char('\n'));
    // Example: "Lunch\r\nroom 4" gives summary "Lunch..." and keeps the whole text as description;
    // "Lunch" gives summary "Lunch" and leaves description unset.
    if (lineBreak < 0) {
        v.summary = a.description;
    } else {
        v.summary = a.description.left(lineBreak) + QStringLiteral("...");
        v.description = a.description;
    }
    return v;
}

CalendarProblem problemOf(const CalendarResource& event, const char* method) {
    // The request names the reply in the log, e.g. "PUT " followed by the event's URL.
    return CalendarProblem::of(event.reply(), QLatin1String(method) + QLatin1Char(' ') + event.url().toDisplayString());
}

// The fields as the log names them.
QString fieldNames(const QStringList& fields) {
    static const QHash<QString, QString> names{{QStringLiteral("SUMMARY"), QStringLiteral("onderwerp")},
                                               {QStringLiteral("DESCRIPTION"), QStringLiteral("beschrijving")},
                                               {QStringLiteral("LOCATION"), QStringLiteral("locatie")},
                                               {QStringLiteral("TIMES"), QStringLiteral("begin en einde")},
                                               {QStringLiteral("TRANSP"), QStringLiteral("bezet of vrij")},
                                               {QStringLiteral("ALARM"), QStringLiteral("herinnering")}};
    QStringList dutch;
    for (const QString& field : fields)
        dutch << names.value(field, field);
    return dutch.join(QStringLiteral(", "));
}

// What the log says of the fields the calendar had changed.
QString mergeNote(const QString& uid, const ICalEventMerge& merge) {
    QStringList lines;
    if (!merge.kept.isEmpty())
        lines
            << QStringLiteral("Afspraak %1: in de agenda gewijzigd en zo gelaten: %2").arg(uid, fieldNames(merge.kept));
    if (!merge.overruled.isEmpty())
        lines << QStringLiteral(
                     "Afspraak %1: in de agenda en in het programma gewijzigd; de wijziging uit het programma "
                     "is geschreven: %2")
                     .arg(uid, fieldNames(merge.overruled));
    // Empty when nothing was kept or overruled, which setNote takes as no note.
    return lines.join(QLatin1Char('\n'));
}
} // namespace

CalendarRun::CalendarRun(const PimAccount& account, const std::atomic<bool>* stop) : m_session(account) {
    if (stop)
        m_session.setPatience(0, stop, nullptr);
}

CalendarRun::~CalendarRun() = default;

const CalendarChoice& CalendarRun::choose(const QString& recipient) {
    auto it = m_choices.find(recipient);
    // Stored even when nothing was found, so a failed choice is not asked again in this run.
    if (it == m_choices.end())
        it = m_choices.insert(recipient, CalendarChoice::choose(m_session, recipient));
    return *it;
}

CalendarProblem CalendarRun::perform(const CalendarWork& work) {
    const CalendarChoice& choice = choose(work.appointment.recipient);
    CalendarProblem problem;
    if (!choice.found()) {
        const WebDavReply& failed = choice.failedReply();
        // An answered reply with status 0 counts as no calendar set up; any other failure is
        // judged from the reply as a PROPFIND.
        problem = failed.answered() && failed.status == 0
                      ? CalendarProblem(CalendarProblem::Kind::NotSet, QStringLiteral("Geen agenda ingesteld"))
                      : CalendarProblem::of(failed, QStringLiteral("PROPFIND ") + work.appointment.recipient);
    } else {
        CalendarResource event(m_session.client(), choice.calendar(), work.appointment.entryId);
        switch (work.kind) {
        case CalendarWork::Kind::Write:
            problem = write(event, work);
            break;
        case CalendarWork::Kind::Remove:
            problem = remove(event);
            break;
        case CalendarWork::Kind::Silence:
            problem = silence(event);
            break;
        }
        problem.setCalendar(choice.calendar());
    }
    // passOver makes every kind but Unreachable, NoLogin and Gone silent, and a silent problem no
    // longer keepsWaiting: in Named mode a NoRight, for example, is given up.
    if (choice.mode() == CalendarChoice::Mode::Named)
        problem.passOver();
    return problem;
}

CalendarProblem CalendarRun::write(CalendarResource& event, const CalendarWork& work) {
    const ICalEventValues values = eventValues(work.appointment, work.leadMinutes);
    std::optional<ICalEventValues> before;
    // The earlier values go to update beside the new ones; what update reports in merge becomes
    // the log note.
    if (work.appointment.before)
        before = eventValues(*work.appointment.before, work.leadMinutes);
    CalendarProblem problem;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (event.fetch()) {
            QString error;
            ICalEventMerge merge;
            const QByteArray changed = ICalEvent::update(event.text(), values, before, &error, &merge);
            // An empty result means update refused the stored text; the work is given up with its
            // error, not retried.
            if (changed.isEmpty())
                return CalendarProblem(CalendarProblem::Kind::Refused, error);
            if (event.replace(changed)) {
                CalendarProblem done;
                done.setNote(mergeNote(work.appointment.entryId, merge));
                return done;
            }
            problem = problemOf(event, "PUT");
        } else if (event.failed()) {
            return problemOf(event, "GET");
        } else if (!work.newEvent) {
            // Made before and not there: deleted in the calendar. It is not made again without the user.
            return CalendarProblem(
                CalendarProblem::Kind::Gone,
                QStringLiteral("GET %1: 404, in de agenda verwijderd").arg(event.url().toDisplayString()));
        } else if (event.create(ICalEvent::create(work.appointment.entryId, kCategory, values))) {
            return CalendarProblem();
        } else {
            problem = problemOf(event, "PUT");
        }
        // Example: replace answered 412 in all three rounds returns the third PUT problem; a 500
        // on the first round returns that problem at once.
        if (event.reply().status != kPreconditionFailed)
            break;
    }
    return problem;
}

// The event read and changed; read and changed once more when someone changed it in between. An event that is not
// there needs no change.
CalendarProblem CalendarRun::changeFound(CalendarResource& event,
                                         const std::function<CalendarProblem(CalendarResource&)>& change) {
    CalendarProblem problem;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!event.fetch())
            return event.failed() ? problemOf(event, "GET") : CalendarProblem();
        problem = change(event);
        // Each round runs the change after a fresh fetch, so its request carries the current ETag.
        if (problem.none() || event.reply().status != kPreconditionFailed)
            break;
    }
    return problem;
}

CalendarProblem CalendarRun::remove(CalendarResource& event) {
    return changeFound(event, [](CalendarResource& found) {
        // A 404 on DELETE counts as done: the event is already gone.
        return found.remove() || found.reply().status == 404 ? CalendarProblem() : problemOf(found, "DELETE");
    });
}

CalendarProblem CalendarRun::silence(CalendarResource& event) {
    return changeFound(event, [](CalendarResource& found) {
        QString error;
        const QByteArray silenced = ICalEvent::silence(found.text(), &error);
        if (silenced.isEmpty())
            return CalendarProblem(CalendarProblem::Kind::Refused, error);
        if (silenced == found.text())
            return CalendarProblem(); // nothing of the program's rings
        return found.replace(silenced) ? CalendarProblem() : problemOf(found, "PUT");
    });
}
