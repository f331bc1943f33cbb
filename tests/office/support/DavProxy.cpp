/*
 * Runs a python3 script as a child process that sits between the tests and a DAV server, and reads
 * back the JSON lines that script logs. start() passes the server port, the log path and the hold
 * and fault settings as arguments, then takes the proxy's own port from the first line the script
 * prints. logged() reads the log in the temporary folder, and requests(), answers() and
 * askedByKind() turn its entries into text lines. forgetRequests() deletes the log, so later calls
 * see only the requests made after it. The destructor kills a proxy that is still running.
 */
#include "DavProxy.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
const QString kPython = QStringLiteral("/usr/bin/python3");
} // namespace

DavProxy::~DavProxy() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Killed and then awaited, so no proxy is left running once the object is gone.
    m_process.kill();
    m_process.waitForFinished();
}

bool DavProxy::start(int serverPort, const Hold& hold, const Fault& fault) {
    if (!QFileInfo(kPython).isExecutable()) {
        m_error =
            QStringLiteral("%1 is missing: the proxy in front of the DAV server needs Debian's python3").arg(kPython);
        return false;
    }
    QStringList arguments{QStringLiteral(QUORVEL_DAV_PROXY),
                          QString::number(serverPort),
                          m_dir.filePath(QStringLiteral("requests.log")),
                          QString::number(hold.seconds),
                          hold.methods.join(QLatin1Char(',')),
                          QString::number(hold.count)};
    // Four more arguments follow only when a fault method is set; with the default Fault the
    // script gets the first six alone.
    if (!fault.method.isEmpty())
        arguments << fault.method << QString::number(fault.status) << QString::number(fault.after)
                  << QString::number(fault.count);
    m_process.start(kPython, arguments);
    // Waits up to 30 seconds for the first output; if none comes, the script's standard error
    // becomes the reason in error().
    if (!m_process.waitForReadyRead(30000)) {
        m_error = QStringLiteral("the DAV proxy did not start: ") + QString::fromUtf8(m_process.readAllStandardError());
        return false;
    }
    // The first printed line is read as the port the proxy listens on; a line that is no number
    // gives 0, which counts as failure.
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port <= 0)
        m_error = QStringLiteral("the DAV proxy named no port");
    return m_port > 0;
}

bool DavProxy::start(int serverPort) {
    return start(serverPort, Hold());
}

bool DavProxy::start(int serverPort, const Hold& hold) {
    return start(serverPort, hold, Fault());
}

QString DavProxy::root() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

QList<QJsonObject> DavProxy::logged(const char* kind) const {
    QFile log(m_dir.filePath(QStringLiteral("requests.log")));
    QList<QJsonObject> entries;
    if (!log.open(QIODevice::ReadOnly))
        return entries;
    // Each line is one JSON object; blank or unreadable lines give an empty object and are
    // skipped. Request entries carry a number under "n" and answer entries one under "answer", so
    // the key picks the kind and the sort below orders by that number.
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.contains(QLatin1String(kind)))
            entries << entry;
    }
    // In the order of the requests they belong to.
    std::sort(entries.begin(), entries.end(), [kind](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QLatin1String(kind)).toInt() < b.value(QLatin1String(kind)).toInt();
    });
    return entries;
}

QStringList DavProxy::answers() const {
    QStringList lines;
    for (const QJsonObject& entry : logged("answer"))
        lines << QStringLiteral("%1 %2")
                     .arg(entry.value(QStringLiteral("status")).toInt())
                     .arg(entry.value(QStringLiteral("etag")).toString());
    return lines;
}

QStringList DavProxy::requests() const {
    QStringList lines;
    for (const QJsonObject& entry : logged("n")) {
        QString text = entry.value(QStringLiteral("method")).toString() + QLatin1Char(' ') +
                       entry.value(QStringLiteral("path")).toString();
        for (const char* header : {"If-Match", "If-None-Match"})
            if (entry.contains(QLatin1String(header)))
                text +=
                    QStringLiteral(" %1: %2").arg(QLatin1String(header), entry.value(QLatin1String(header)).toString());
        if (entry.contains(QStringLiteral("xml")))
            text += QLatin1Char(' ') + entry.value(QStringLiteral("xml")).toString();
        lines << text + QStringLiteral(" body=") + entry.value(QStringLiteral("body")).toString();
    }
    return lines;
}

QMap<QString, int> DavProxy::askedByKind() const {
    QMap<QString, int> counts;
    for (const QString& line : requests()) {
        const QStringList words = line.split(QLatin1Char(' '));
        // Pairs the method with the word just before " body=": the XML summary when there is one,
        // so "REPORT /jan/contacten/ addressbook-multiget/200 body=1a2b3c" counts as "REPORT
        // addressbook-multiget/200"; without XML it is whatever word came last, such as the path
        // or a header value.
        counts[words.at(0) + QLatin1Char(' ') + words.value(words.size() - 2)] += 1;
    }
    return counts;
}

void DavProxy::forgetRequests() {
    QFile::remove(m_dir.filePath(QStringLiteral("requests.log")));
}
