#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One resource of a WebDAV multi-status answer (PROPFIND, REPORT) with the properties the server found for it.
struct WebDavResource {
    QString href; // the path as the server wrote it, percent-encoded
    bool collection = false;
    bool addressBook = false;
    bool calendar = false;
    QString displayName;
    QByteArray etag;
    QByteArray syncToken; // a collection's, when it offers one
    QByteArray data;      // a card's address data or an event's calendar data
    bool gone = false;    // answered "404 Not Found": a member removed since the sync token given

    // The last segment of the path, decoded; for a collection without its closing "/".
    QString segment() const;
};

// Reads a multi-status answer. Elements are known by their local names, whatever prefix their namespace has; only
// properties the server answered with 200 count.
class WebDavMultiStatus {
public:
    // False, with the reason in *error, when the text is no multi-status document. *syncToken, when given, is the
    // new sync token of a sync-collection answer (empty when it has none).
    static bool parse(const QByteArray& xml, QList<WebDavResource>* resources, QString* error,
                      QByteArray* syncToken = nullptr);
};
