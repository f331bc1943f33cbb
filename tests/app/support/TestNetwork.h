#pragma once

#include <QString>
#include <QStringList>

// Two computers for process tests: two network namespaces made for the test, each with an address of its own on
// a live interface. Linked, they share one network and answer each other's pings; apart, each is alone on a
// network of its own, so that a ping from one to the other is never answered, as behind a firewall that drops
// pings. Needs root and iproute2; error() says what failed.
class TestNetwork {
public:
    enum Kind { Linked, Apart };

    explicit TestNetwork(Kind kind);
    ~TestNetwork();
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;

    bool isReady() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The namespace and the address of computer 0 or 1.
    QString computer(int i) const { return m_names.value(i); }
    QString address(int i) const { return QStringLiteral("10.77.0.%1").arg(i + 1); }

private:
    bool ip(const QStringList& args);
    static bool linkIsUp(const QString& ns, const QString& nic);

    QStringList m_names;
    QString m_error;
};
