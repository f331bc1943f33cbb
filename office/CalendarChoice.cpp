/*
 * Picks the calendar URL that appointments go to, from the configured recipient text. `choose`
 * sorts the text into one of three modes. A path is resolved through `GetFolderFromPath`. A
 * person's name is probed on the server with depth-0 PROPFIND requests, using `below` to build
 * collection URLs. Whenever a step finds nothing, the account's default calendar is used. Only a
 * failing probe leaves the choice empty, and that reply is kept for the caller.
 */
#include "office/CalendarChoice.h"

#include "office/PimFolder.h"
#include "office/PimSession.h"
#include "office/mdlOutlook.h"
#include "platform/formats/WebDavClient.h"
#include "platform/formats/WebDavMultiStatus.h"

namespace {
// Asks only for resourcetype, which is enough to tell a calendar collection from any other.
const QByteArray kTypeBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                             "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/></d:prop></d:propfind>";

// The trailing slash makes the result a collection, so a later resolve goes beneath it rather than
// replacing its last segment. For example, "/dav/" with "jan" gives "/dav/jan/".
QUrl below(const QUrl& collection, const QString& segment) {
    QUrl relative;
    relative.setPath(segment + QLatin1Char('/'));
    return collection.resolved(relative);
}

// The collection's last path segment, decoded.
QString lastSegment(const QUrl& collection) {
    // Trailing slashes are stripped first, so "/dav/jan/agenda/" gives "agenda".
    QString path = collection.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A name that is one path segment of its own, which a person's home can have.
bool isSegment(const QString& name) {
    // "." and ".." are excluded because below() would then stay in place or climb a level.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

bool isCalendar(WebDavClient& client, const QUrl& url) {
    const WebDavReply reply = client.propfind(url, 0, kTypeBody);
    QList<WebDavResource> resources;
    // Depth 0 answers for the URL alone, so the first resource is the collection itself.
    return reply.status == 207 && WebDavMultiStatus::parse(reply.body, &resources, nullptr) && !resources.isEmpty() &&
           resources.first().calendar;
}
} // namespace

CalendarChoice CalendarChoice::choose(PimSession& session, const QString& recipient) {
    CalendarChoice choice;
    const PimAccount& account = session.account();
    // With no calendar path configured, the Own mode and every fallback end without a calendar.
    const QUrl ownDefault = account.calendarPath.isEmpty() ? QUrl() : account.url(account.calendarPath);
    if (recipient.isEmpty()) {
        choice.m_mode = Mode::Own;
    } else if (recipient.contains(QLatin1Char('\\'))) {
        choice.m_mode = Mode::Path;
        const std::unique_ptr<PimFolder> folder = GetFolderFromPath(session, recipient);
        // A path that leads nowhere, or to something other than a calendar, falls through to the
        // default.
        if (folder && folder->isCalendar()) {
            choice.m_calendar = folder->url();
            return choice;
        }
    } else {
        choice.m_mode = Mode::Named;
        choice.chooseNamed(session, recipient, ownDefault);
        return choice;
    }
    choice.m_calendar = ownDefault;
    return choice;
}

// Every failing step stays silent here: a calendar that cannot be reached leaves the choice without one.
void CalendarChoice::chooseNamed(PimSession& session, const QString& name, const QUrl& ownDefault) {
    // Without a default there is no calendar name to borrow and nothing to fall back to, and
    // m_failedReply stays empty.
    if (ownDefault.isEmpty())
        return;
    WebDavClient& client = session.client();
    if (isSegment(name)) {
        const WebDavReply home = client.propfind(below(session.account().root, name), 0, kTypeBody);
        // Only 207, 403 and 404 settle the question. An unanswered request, a 401 or a 5xx ends
        // without a calendar.
        if (!home.answered() || (home.status != 207 && home.status != 403 && home.status != 404)) {
            m_failedReply = home;
            return;
        }
        // A home that exists, readable or not, resolves the name: the person's calendar is the one to use.
        if (home.status != 404) {
            // Root "/dav/", name "piet" and default "/dav/jan/agenda/" give "/dav/piet/agenda/".
            m_calendar = below(below(session.account().root, name), lastSegment(ownDefault));
            return;
        }
        // ".." from "/dav/jan/agenda/" gives "/dav/jan/", and adding "piet" gives
        // "/dav/jan/piet/".
        const QUrl own = below(ownDefault.resolved(QUrl(QStringLiteral(".."))), name);
        if (isCalendar(client, own)) {
            m_calendar = own;
            return;
        }
    }
    // Reached when the name is not a single segment, or when neither the person's home nor the own
    // calendar of that name was found.
    m_calendar = ownDefault;
}
