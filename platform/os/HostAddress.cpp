/*
 * Answers three questions about the network through Qt: this computer's name, an IPv4 address of
 * one of its live interfaces, and the IPv4 address another name resolves to.
 */
#include "platform/os/HostAddress.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

QString HostAddress::machineName() {
    QString name = QSysInfo::machineHostName();
    // Only blanks are trimmed, as the name's other characters are the computer's own.
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

QString HostAddress::interfaceAddress() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    // Interfaces are taken in the order Qt lists them. The first one that is up, running and not
    // loopback and has an IPv4 entry decides the answer; IPv6 entries are passed over.
    for (const QNetworkInterface& nic : interfaces) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                return ip.toString();
        }
    }
    return QString();
}

QString HostAddress::resolve(const QString& hostName) {
    if (hostName.isEmpty())
        return QString();
    // fromName is the blocking lookup, so this call waits until the resolver answers or fails.
    const QHostInfo info = QHostInfo::fromName(hostName);
    if (info.error() != QHostInfo::NoError)
        return QString();
    for (const QHostAddress& ip : info.addresses()) {
        if (ip.protocol() == QAbstractSocket::IPv4Protocol)
            return ip.toString();
    }
    return QString();
}
