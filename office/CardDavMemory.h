#pragma once

#include "platform/formats/WebDavMultiStatus.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

// What earlier reads of address books on a server brought, kept by the window that reads them again, so that a read
// again asks the server only for what changed: each collection's listing with its sync token, and the cards by path
// with their ETags. Used by one read at a time, on its thread.
struct CardDavMemory {
    // The card texts kept together stay within this bound; cards past it are fetched again next time.
    static constexpr qint64 kMaxCardBytes = qint64(128) << 20;

    // A card resource as a listing names it.
    struct CardRef {
        QString href; // as the server writes it
        QByteArray etag;
    };
    struct Listing {
        WebDavResource self;
        QList<WebDavResource> collections;
        QMap<QString, CardRef> cards; // by path (decoded)
    };
    struct Card {
        QByteArray etag;
        QByteArray text;
    };

    QHash<QString, Listing> listings; // by the collection's address
    QHash<QString, Card> cards;       // by path (decoded)
    qint64 cardBytes = 0;

    // Keeps the card's text when it fits within the bound.
    void keep(const QString& path, const QByteArray& etag, const QByteArray& text) {
        const qint64 before = cards.value(path).text.size();
        if (cardBytes - before + text.size() > kMaxCardBytes)
            return;
        cardBytes += text.size() - before;
        cards.insert(path, {etag, text});
    }
};
