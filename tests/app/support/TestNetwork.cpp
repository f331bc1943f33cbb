/*
 * Builds the two computers with the ip command. It first adds both namespaces, then gives each its
 * loopback, interface and address, and finally waits until both interfaces report UP. Any failed
 * ip call stops the constructor with the reason in m_error. The destructor deletes whichever
 * namespaces were recorded, so a half-built network is still removed.
 */
#include "TestNetwork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

TestNetwork::TestNetwork(Kind kind) {
    // Names of their own, so that tests running side by side never meet.
    const QString stem = QStringLiteral("q%1").arg(QCoreApplication::applicationPid());
    for (const QString& suffix : {QStringLiteral("a"), QStringLiteral("b")}) {
        if (!ip({QStringLiteral("netns"), QStringLiteral("add"), stem + suffix}))
            return;
        // A name is recorded only after its namespace exists, so the destructor deletes just those
        // that were made.
        m_names << stem + suffix;
    }
    for (int i = 0; i < 2; ++i) {
        const QString ns = m_names[i];
        const QString nic = stem + (i == 0 ? QStringLiteral("x") : QStringLiteral("y"));
        bool ok = ip({QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                      QStringLiteral("up")});
        // Apart: each namespace gets a veth pair inside itself. The peer, named nic + "p", is
        // brought up so the link reports UP, but nothing answers on it.
        if (kind == Apart) // a cable of its own, whose other end nobody answers on
            ok = ok &&
                 ip({QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("add"), nic,
                     QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"),
                     nic + QStringLiteral("p")}) &&
                 ip({QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("set"), nic + QStringLiteral("p"),
                     QStringLiteral("up")});
        else if (i == 0) // one cable between the two
            ok = ok &&
                 ip({QStringLiteral("link"), QStringLiteral("add"), stem + QStringLiteral("x"), QStringLiteral("netns"),
                     m_names[0], QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"),
                     QStringLiteral("name"), stem + QStringLiteral("y"), QStringLiteral("netns"), m_names[1]});
        // Linked: the pair is made once from the host, with one end moved into each namespace.
        // Each pass then gives its end an address in the same /24 and brings it up.
        ok = ok &&
             ip({QStringLiteral("-n"), ns, QStringLiteral("addr"), QStringLiteral("add"),
                 address(i) + QStringLiteral("/24"), QStringLiteral("dev"), nic}) &&
             ip({QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("set"), nic, QStringLiteral("up")});
        if (!ok)
            return;
    }
    // A cable counts as plugged in a moment after both ends are up; the program takes no address from one that
    // is not.
    for (int i = 0; i < 2; ++i) {
        const QString nic = stem + (i == 0 ? QStringLiteral("x") : QStringLiteral("y"));
        QDeadlineTimer deadline(10000);
        // Polls every 20 ms, for up to ten seconds per interface.
        while (!linkIsUp(m_names[i], nic)) {
            if (deadline.hasExpired()) {
                m_error = QStringLiteral("the test network's interface %1 did not come up").arg(nic);
                return;
            }
            QThread::msleep(20);
        }
    }
}

bool TestNetwork::linkIsUp(const QString& ns, const QString& nic) {
    QProcess p;
    p.start(QStringLiteral("ip"), {QStringLiteral("-n"), ns, QStringLiteral("-o"), QStringLiteral("link"),
                                   QStringLiteral("show"), QStringLiteral("dev"), nic});
    // The -o option prints one line per link, and that line contains "state UP" once the link is
    // up.
    return p.waitForFinished(10000) && p.readAllStandardOutput().contains("state UP");
}

TestNetwork::~TestNetwork() {
    // Deleting a namespace also removes the interfaces inside it.
    for (const QString& ns : std::as_const(m_names))
        QProcess::execute(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("delete"), ns});
}

bool TestNetwork::ip(const QStringList& args) {
    QProcess p;
    // Output is merged, so the error message contains whatever the command printed on either
    // channel.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("ip"), args);
    if (p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    m_error = QStringLiteral("ip %1 failed (root and iproute2 are needed for two computers): %2")
                  .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()).trimmed());
    return false;
}
