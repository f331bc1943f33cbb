/*
 * Sends a single ICMP echo request to an IPv4 address and waits for the reply that matches it.
 * send() opens a socket through openSocket and builds the 8-byte echo header followed by the
 * caller's data, filling in the checksum last. It then polls until the deadline and skips anything
 * that is not this request's reply. The Socket guard closes the descriptor on every return path.
 */
#include "platform/os/IcmpEcho.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Socket {
    int fd = -1;
    bool raw = false;
    ~Socket() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The unprivileged kind first; the kernel then fills in the identifier and the checksum.
bool openSocket(Socket& s) {
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0)
        return true;
    s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    s.raw = s.fd >= 0;
    return s.raw;
}

// Internet checksum: 16-bit big-endian words are summed, with an odd last byte counted as the high
// half of a word. Carries are folded back in and the result is inverted; a sum of 0x12345 folds to
// 0x2346 and yields 0xdcb9.
quint16 checksum(const QByteArray& packet) {
    quint32 sum = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(packet.constData());
    int n = int(packet.size());
    for (; n > 1; n -= 2, p += 2)
        sum += quint32(p[0] << 8 | p[1]);
    if (n == 1)
        sum += quint32(p[0] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

quint16 nextSequence() {
    // Shared by all threads; it wraps from 65535 back to 0, and the first call returns 1.
    static std::atomic<quint16> sequence{0};
    return ++sequence;
}

} // namespace

IcmpEcho::Status IcmpEcho::send(const QString& dottedAddress, const QByteArray& data, int ttl, int timeoutMs,
                                QString* replySource) {
    in_addr target{};
    if (::inet_pton(AF_INET, dottedAddress.toLatin1().constData(), &target) != 1)
        return InvalidAddress;
    Socket s;
    if (!openSocket(s))
        return Unavailable;
    ::setsockopt(s.fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);

    const quint16 id = quint16(::getpid());
    const quint16 sequence = nextSequence();
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    packet[4] = char(id >> 8);
    packet[5] = char(id & 0xff);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xff);
    packet += data;
    // The checksum bytes are still zero here, as the sum must be taken with them cleared before
    // they are filled in.
    const quint16 sum = checksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xff);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    if (::sendto(s.fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        return NoReply;

    QDeadlineTimer deadline(timeoutMs);
    char buffer[2048];
    while (!deadline.hasExpired()) {
        pollfd p{s.fd, POLLIN, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(s.fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n <= 0)
            continue;
        const unsigned char* icmp = reinterpret_cast<unsigned char*>(buffer);
        ssize_t length = n;
        if (s.raw) { // a raw socket sees every ICMP packet, behind its IP header
            // The IP header length is the low nibble of its first byte, counted in 32-bit words:
            // 0x45 gives 20 bytes.
            const int headerLength = (icmp[0] & 0x0f) * 4;
            icmp += headerLength;
            length -= headerLength;
        }
        if (length < 8 || icmp[0] != ICMP_ECHOREPLY)
            continue;
        const quint16 replySequence = quint16(icmp[6] << 8 | icmp[7]);
        const quint16 replyId = quint16(icmp[4] << 8 | icmp[5]);
        // On an unprivileged socket the identifier that comes back is the kernel's, not id, so
        // only the sequence is compared. A raw socket also checks the identifier, to skip replies
        // to other processes' echoes.
        if (replySequence != sequence || (s.raw && replyId != id))
            continue;
        if (replySource) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            *replySource = QString::fromLatin1(text);
        }
        return Answered;
    }
    return NoReply;
}
