#pragma once

#include <QString>

// The network probes behind the table of workstations.

// The IPv4 address of a computer as dotted numbers, or the empty text. For this computer's own name it is the
// address of its first live network interface; another name is resolved and must answer an echo request.
QString GetIpAdres(const QString& hostName);
// True when the address answers an echo request within 500 milliseconds. Where the system gives this program
// no ICMP socket, every address counts as answering, so that no running workstation's row is removed on a guess.
bool PingHost(const QString& ipAdres);
