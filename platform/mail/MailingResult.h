#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
    // Those delivered, in the order the server took them.
    QStringList reached;
    // Taken in a message whose last reply never came, as the connection broke or the server fell silent: the
    // server may have it. They are never sent again.
    QList<Entry> uncertain;
    // Refused for good by the server (5xx), with its reply.
    QList<Entry> refused;
    // Put off by the server (4xx) and still put off when the mailing ended, with its last reply.
    QList<Entry> deferred;
    // Not handed over: the mailing stopped first.
    QList<Entry> notSent;
    // Values that hold no address.
    QList<Entry> skipped;
    // Not offered: another mailing has them (another program sends them a message now), with who and since when.
    QList<Entry> held;
    // Why the mailing ended before every recipient was settled, as a sentence; empty when it ran to its end.
    QString stopped;
    bool stoppedByUser = false;

    // Every recipient offered was delivered.
    bool reachedAll() const {
        return uncertain.isEmpty() && refused.isEmpty() && deferred.isEmpty() && notSent.isEmpty() && held.isEmpty();
    }
};
