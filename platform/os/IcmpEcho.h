#pragma once

#include <QByteArray>
#include <QString>

// One ICMP echo request and its reply. It uses the unprivileged ICMP socket where the system allows it
// (net.ipv4.ping_group_range) and a raw socket where the process holds the right to one.
class IcmpEcho {
public:
    enum Status {
        Answered = 0, // an echo reply came back
        InvalidAddress = -1,
        NoReply = 1,     // nothing came back within the time
        Unavailable = 2, // the system gives this process no ICMP socket
    };

    // Sends one echo with the given data to a dotted IPv4 address and waits at most timeoutMs for the reply.
    // replySource receives the dotted source address of the reply.
    static Status send(const QString& dottedAddress, const QByteArray& data, int ttl, int timeoutMs,
                       QString* replySource = nullptr);
};
