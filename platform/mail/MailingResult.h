#pragma once

#include <QList>
#include <QString>

// What became of the recipients of one mailing. Everyone not counted as delivered is named in exactly one list.
struct MailingResult {
    // A recipient, with the server's reply to it or else why it is in its list (may be empty).
    struct Entry {
        QString address;
        QString reply;
    };

    // The addresses offered and the values that held none.
    qsizetype recipients = 0;
    // Taken by the server in a message whose acceptance it confirmed.
    qsizetype delivered = 0;
    // Taken in a message whose last reply the connection lost: the server may have it. They are never sent again.
    QList<Entry> uncertain;
    // Refused by the server, with its reply: for good (5xx), or still put off (4xx) when the mailing ended.
    QList<Entry> refused;
    // Not handed over: the mailing stopped first.
    QList<Entry> notSent;
    // Values that hold no address.
    QList<Entry> skipped;
    // Why the mailing ended before every recipient was settled; empty when it ran to its end.
    QString stopped;
    bool stoppedByUser = false;
};
