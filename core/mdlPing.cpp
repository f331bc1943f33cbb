/*
 * Turns a workstation's name into an IPv4 address and probes an address with an echo request;
 * where the system gives no ICMP socket, both count the address as answering.
 */
#include "core/mdlPing.h"

#include "platform/os/HostAddress.h"
#include "platform/os/IcmpEcho.h"

QString GetIpAdres(const QString& hostName) {
    if (hostName.isEmpty())
        return QString();
    if (hostName.compare(HostAddress::machineName(), Qt::CaseInsensitive) == 0)
        return HostAddress::interfaceAddress();
    const QString resolved = HostAddress::resolve(hostName);
    if (resolved.isEmpty())
        return QString();
    QString replySource;
    switch (IcmpEcho::send(resolved, QByteArray(32, 'A'), 255, 2000, &replySource)) {
    case IcmpEcho::Answered:
        // The address that sent the reply, which may differ from the resolved one.
        return replySource;
    case IcmpEcho::Unavailable:
        // Unprobed, so the resolved address is kept.
        return resolved;
    default:
        return QString();
    }
}

bool PingHost(const QString& ipAdres) {
    const IcmpEcho::Status status = IcmpEcho::send(ipAdres, QByteArrayLiteral("Ping"), 64, 500);
    return status == IcmpEcho::Answered || status == IcmpEcho::Unavailable;
}
