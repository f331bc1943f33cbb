#pragma once

#include "platform/formats/WebDavClient.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// The event an EntryID names in a calendar: the resource "<EntryID>.ics", the EntryID being the event's UID. It is
// found by that name alone, wherever in time the event stands now.
class CalendarResource {
public:
    // An EntryID that can name one of the calendar's resources: a UID of letters, digits, "@", ".", "_" and "-".
    // Any other text (empty, or one that would reach outside the calendar) names none.
    static bool isEntryID(const QString& entryId);
    static QString newEntryID();

    CalendarResource(WebDavClient& client, const QUrl& calendar, const QString& entryId);

    // Reads the event: true when it is there. False when it is not, or when the reading failed (failed() tells).
    bool fetch();
    bool failed() const { return m_failed; }
    QUrl url() const { return m_url; }
    const WebDavReply& reply() const { return m_reply; }
    const QByteArray& text() const { return m_text; }

    // Writes a new event under the EntryID; refused when one is there already.
    bool create(const QByteArray& ics);
    // Writes the fetched event anew; refused when someone changed it since.
    bool replace(const QByteArray& ics);
    bool remove();

private:
    bool done(const WebDavReply& reply);

    WebDavClient& m_client;
    QUrl m_url;
    bool m_valid = false;
    bool m_failed = false;
    QByteArray m_text;
    QByteArray m_etag;
    WebDavReply m_reply;
};
