/*
 * Turns a failed WebDAV reply into a classified calendar problem and writes the Dutch messages
 * shown to the user about it. `of` fills a technical line for the log, a cause for the user and a
 * kind. Each message method then picks its text by kind and account. The kind-based messages add
 * `kKept`, which says the change was kept and will be written later. Its condition is filled in
 * per kind. Log lines go to a fixed file in the program's log folder, and messages name that
 * file's full path.
 */
#include "office/CalendarProblem.h"

#include "core/clsUser.h"
#include "core/mdlUpdate.h"
#include "office/PimAccount.h"
#include "platform/formats/WebDavClient.h"

namespace {
const char* const kLogFile = "Log_Agenda.txt";

// %1 takes the condition under which the kept change will be written to the calendar.
const QString kKept = QStringLiteral("De wijziging is bewaard en wordt in de agenda gezet zodra %1; wat u daarna "
                                     "wijzigt, wacht daar ook op. U hoeft niets opnieuw in te voeren.");
} // namespace

CalendarProblem CalendarProblem::of(const WebDavReply& reply, const QString& request) {
    CalendarProblem problem;
    // A successful reply gives a problem with no text at all.
    if (reply.ok())
        return problem;
    // Gives lines such as "PUT event: 403 Forbidden" or "PUT event: text (99)". trimmed turns "404
    // " into "404" when the server sent no reason.
    problem.m_technical = request + QStringLiteral(": ") +
                          (reply.answered() ? QStringLiteral("%1 %2").arg(reply.status).arg(reply.reason).trimmed()
                                            : QStringLiteral("%1 (%2)").arg(reply.error).arg(reply.errorNumber));
    if (!reply.answered()) {
        // A request refused before it left (no library code) cannot succeed later; a transfer that failed can.
        problem.m_kind = reply.errorNumber == 0 ? Kind::Refused : Kind::Unreachable;
        problem.m_cause = reply.error;
        problem.m_stopped = reply.stopped;
        return problem;
    }
    problem.m_cause = QStringLiteral("De server antwoordt: %1 %2").arg(reply.status).arg(reply.reason).trimmed();
    switch (reply.status) {
    case 401:
        problem.m_kind = Kind::NoLogin;
        break;
    case 403:
        problem.m_kind = Kind::NoRight;
        break;
    case 404: // the calendar that should hold the event
    case 409: // a collection above the event is missing
        problem.m_kind = Kind::NoCalendar;
        break;
    // 408 (timeout), 423 (locked) and 429 (too many requests) are passing conditions, so they
    // count as unreachable rather than refused.
    case 408:
    case 423:
    case 429:
        problem.m_kind = Kind::Unreachable;
        break;
    case 412: // changed elsewhere between reading and writing, again and again
        problem.m_kind = Kind::Conflict;
        break;
    // 507 is the server's Insufficient Storage answer.
    case 507:
        problem.m_kind = Kind::Full;
        break;
    default:
        // Any other 5xx counts as unreachable. Any other status, such as 400 or 405, counts as
        // refused.
        problem.m_kind = reply.status >= 500 ? Kind::Unreachable : Kind::Refused;
    }
    return problem;
}

QString CalendarProblem::calendarName(const PimAccount& account) const {
    // The account root is removed as a plain text prefix and trailing slashes are cut. With root
    // "/dav/", the calendar "/dav/jan/agenda/" becomes "jan/agenda". When nothing remains, the
    // full URL is shown instead.
    QString path = m_calendar.path(QUrl::FullyDecoded);
    const QString root = account.root.path(QUrl::FullyDecoded);
    if (path.startsWith(root))
        path = path.mid(root.size());
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.isEmpty() ? m_calendar.toDisplayString() : path;
}

QString CalendarProblem::waitingMessage(const PimAccount& account) const {
    const QString server = account.server();
    switch (m_kind) {
    case Kind::NoLogin:
        // Without a configured user, the advice is to fill one in rather than to retype the
        // password.
        if (account.user.isEmpty())
            return QStringLiteral("De agenda is niet bijgewerkt: de agendaserver %1 vraagt om aanmelding, maar er is "
                                  "geen gebruiker ingesteld.\n\n")
                       .arg(server) +
                   kKept.arg(QStringLiteral("de aanmelding lukt")) +
                   QStringLiteral("\n\nVul Gebruiker en Wachtwoord in bij Instellingen, pagina Agenda, "
                                  "en klik op Opslaan.");
        return QStringLiteral("De agenda is niet bijgewerkt: de agendaserver %1 weigert de aanmelding van gebruiker "
                              "\"%2\".\n\n")
                   .arg(server, account.user) +
               kKept.arg(QStringLiteral("de aanmelding lukt")) +
               QStringLiteral("\n\nTyp het juiste wachtwoord bij Instellingen, pagina Agenda, en klik op "
                              "Opslaan; met Verbinding testen ziet u eerst of de aanmelding lukt.");
    case Kind::NoRight:
        return QStringLiteral("De agenda is niet bijgewerkt: gebruiker \"%1\" mag niet schrijven in de agenda \"%2\" "
                              "op %3.\n\n")
                   .arg(account.user, calendarName(account), server) +
               kKept.arg(QStringLiteral("dat wel mag")) +
               QStringLiteral("\n\nVraag de beheerder van de agendaserver om schrijfrechten op deze agenda.");
    case Kind::NoCalendar:
        return QStringLiteral("De agenda is niet bijgewerkt: de agenda \"%1\" bestaat niet op de agendaserver %2.\n\n")
                   .arg(calendarName(account), server) +
               kKept.arg(QStringLiteral("de agenda er is")) +
               QStringLiteral("\n\nControleer bij Instellingen, pagina Agenda, welke agenda is "
                              "ingesteld. ") +
               (userMay(&clsUser::bAdmin)
                    ? QStringLiteral(
                          "Voor de agenda van een ander kijkt u Ontvanger Outlook op de pagina Algemeen na. ")
                    : QStringLiteral("Gaat het om de agenda van een ander, vraag dan de beheerder van het adresboek de "
                                     "ontvanger na te kijken. ")) +
               QStringLiteral("Of vraag de beheerder van de agendaserver de agenda aan te maken.");
    case Kind::NotSet:
        return QStringLiteral("De agenda is niet bijgewerkt: er is geen agenda ingesteld.\n\n") +
               kKept.arg(QStringLiteral("er een agenda is ingesteld")) +
               QStringLiteral("\n\nVul Agenda in bij Instellingen, pagina Agenda (bijvoorbeeld "
                              "jan/agenda), ") +
               (userMay(&clsUser::bAdmin)
                    ? QStringLiteral("of zet de synchronisatie met de agenda uit op de pagina Algemeen.")
                    : QStringLiteral("of vraag de beheerder van het adresboek de synchronisatie met de agenda uit te "
                                     "zetten."));
    case Kind::Full:
        return QStringLiteral("De agenda is niet bijgewerkt: de agendaserver %1 is vol; er is geen ruimte meer voor "
                              "afspraken.\n\n")
                   .arg(server) +
               kKept.arg(QStringLiteral("er weer ruimte is")) +
               QStringLiteral("\n\nVraag de beheerder van de agendaserver om ruimte vrij te maken.");
    case Kind::Conflict:
        return QStringLiteral("De agenda is niet bijgewerkt: de afspraak werd op de agendaserver %1 steeds tegelijk "
                              "elders gewijzigd.\n\n")
                   .arg(server) +
               kKept.arg(QStringLiteral("dat wel lukt")) +
               QStringLiteral("\n\nHet programma probeert het binnen een minuut vanzelf opnieuw.");
    // Every kind not handled above gets the unreachable text, with the cause on its own line.
    default:
        return QStringLiteral("De agenda is niet bijgewerkt: de agendaserver %1 is niet bereikbaar.\n%2\n\n")
                   .arg(server, m_cause) +
               kKept.arg(QStringLiteral("de server weer antwoordt")) +
               QStringLiteral("\n\nControleer de netwerkverbinding, of vraag de beheerder of de agendaserver werkt.");
    }
}

QString CalendarProblem::refusedMessage(const PimAccount& account) const {
    return QStringLiteral("De afspraak is niet in de agenda op %1 bijgewerkt.\n%2\n\nHet adresboek zelf is wel "
                          "bijgewerkt. Geef de beheerder het logbestand %3; daarin staat wat er misging.")
        .arg(account.server(), m_cause.isEmpty() ? m_technical : m_cause, logFile());
}

QString CalendarProblem::goneQuestion(const PimAccount& account, const CalendarLink::Appointment& appointment) {
    // Only the first line of the description is used. An all-day appointment shows its date
    // without a time.
    QString what = appointment.description.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QString when = appointment.start.toString(appointment.allDay ? QStringLiteral("dd-MM-yyyy")
                                                                       : QStringLiteral("dd-MM-yyyy hh:mm"));
    return QStringLiteral("De afspraak \"%1\" van %2 staat niet meer in de agenda op %3: ze is daar verwijderd.\n\n"
                          "Wilt u de afspraak opnieuw in de agenda zetten? Kies Nee om de agenda te laten zoals die "
                          "is; de actie zelf blijft bewaard.")
        .arg(what, when, account.server());
}

QString CalendarProblem::notKeptMessage() {
    return QStringLiteral("De agenda is niet bijgewerkt, en de wijziging kon ook niet worden bewaard om haar later in "
                          "de agenda te zetten.\n\nHet adresboek zelf is wel bijgewerkt. Sla de actie opnieuw op "
                          "zodra de agendaserver weer antwoordt. Wat er misging, staat in het logbestand %1.")
        .arg(logFile());
}

void CalendarProblem::log(const QString& line) {
    WriteLog(line, QLatin1String(kLogFile));
}

// The full path named in the messages, so the user can hand that file to an administrator.
QString CalendarProblem::logFile() {
    return LogFolder() + QLatin1String(kLogFile);
}
