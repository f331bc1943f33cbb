/*
 * Reads and writes one calendar event as the WebDAV resource "<EntryID>.ics". fetch must come
 * before replace or remove, since it keeps the ETag they send; every request's reply passes
 * through done, which keeps it for reply() and failed().
 */
#include "office/CalendarResource.h"

#include <QRegularExpression>
#include <QUuid>

bool CalendarResource::isEntryID(const QString& entryId) {
    static const QRegularExpression uid(QStringLiteral("^[A-Za-z0-9@._-]+$"));
    // The pattern admits no "/" or ":", so no ID leaves the calendar's folder or reads as a
    // scheme; "." and ".." match it and are excluded apart.
    return entryId != QLatin1String(".") && entryId != QLatin1String("..") && uid.match(entryId).hasMatch();
}

QString CalendarResource::newEntryID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

CalendarResource::CalendarResource(WebDavClient& client, const QUrl& calendar, const QString& entryId)
    : m_client(client), m_valid(isEntryID(entryId)) {
    if (!m_valid)
        return;
    QUrl relative;
    relative.setPath(entryId + QStringLiteral(".ics"));
    m_url = calendar.resolved(relative);
}

bool CalendarResource::done(const WebDavReply& reply) {
    m_reply = reply;
    m_failed = !reply.ok();
    return reply.ok();
}

bool CalendarResource::fetch() {
    m_failed = false;
    if (!m_valid)
        return false;
    m_reply = m_client.get(m_url);
    // A 404 means the event is absent: false, with failed() still false.
    if (m_reply.answered() && m_reply.status == 404)
        return false;
    if (!done(m_reply))
        return false;
    m_text = m_reply.body;
    m_etag = m_reply.etag;
    return true;
}

bool CalendarResource::create(const QByteArray& ics) {
    return done(m_client.put(m_url, ics, "text/calendar; charset=utf-8", QByteArray()));
}

bool CalendarResource::replace(const QByteArray& ics) {
    return done(m_client.put(m_url, ics, "text/calendar; charset=utf-8", m_etag.isEmpty() ? "*" : m_etag));
}

bool CalendarResource::remove() {
    return done(m_client.remove(m_url, m_etag));
}
