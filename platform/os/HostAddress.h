#pragma once

#include <QString>

// This computer's name and network address, and name lookups of other computers.
class HostAddress {
public:
    // The computer name as the system reports it, trimmed of blanks; empty when it gives none.
    static QString machineName();
    // The first IPv4 address of an interface that is up and not a loopback, as dotted numbers; empty when
    // there is none. Never an address from /etc/hosts, which would give every computer 127.0.1.1.
    static QString interfaceAddress();
    // The first IPv4 address the name resolves to; empty when the lookup fails or finds none.
    static QString resolve(const QString& hostName);
};
