/*
 * Runs a Radicale server as a child process for the tests and shapes its files directly. start
 * writes the config, users and rights files into the temporary folder, launches /usr/bin/radicale
 * and reads its merged log until it names the port and says it is ready. stop ends it, and a later
 * start reuses that port and storage. The storage helpers write collections and items in
 * Radicale's folder layout beside the server, while request and eventsBetween talk to it over HTTP
 * with Basic authentication.
 */
#include "RadicalePeer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace {
const QString kRadicale = QStringLiteral("/usr/bin/radicale");

// Parent folders are made first, since collections and items go into folders that may not exist
// yet; the result is true only when the whole content was written.
bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
} // namespace

RadicalePeer::RadicalePeer() = default;

RadicalePeer::~RadicalePeer() {
    stop();
}

void RadicalePeer::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString RadicalePeer::storagePath(const QString& path) const {
    // Radicale keeps collections below storage/collection-root, so "jan/agenda" maps to
    // <folder>/storage/collection-root/jan/agenda.
    return m_dir.filePath(QStringLiteral("storage/collection-root/") + path);
}

bool RadicalePeer::start() {
    if (!QFileInfo(kRadicale).isExecutable()) {
        m_error = QStringLiteral("%1 is missing: the contacts and calendar tests need Radicale (scripts/setup "
                                 "installs the package radicale)")
                      .arg(kRadicale);
        return false;
    }
    // A first start sets the users and rights up; a start again keeps what the test has made since.
    const bool again = m_port > 0;
    if (!again) {
        setUsers({{QStringLiteral("jan"), QStringLiteral("geheim")}});
        setRights(rights());
    }
    // On the first start m_port is 0, so the system picks a free port; later starts ask for the
    // port already learned. Passwords are plain in the users file, and the login delay is 0 so
    // failed logins do not slow the tests.
    const QString config = QStringLiteral("[server]\nhosts = 127.0.0.1:%4\n"
                                          "[auth]\ntype = htpasswd\nhtpasswd_filename = %1\n"
                                          "htpasswd_encryption = plain\ndelay = 0\n"
                                          "[rights]\ntype = from_file\nfile = %2\n"
                                          "[storage]\nfilesystem_folder = %3\n"
                                          "[web]\ntype = none\n"
                                          "[logging]\nlevel = info\n")
                               .arg(m_dir.filePath(QStringLiteral("users")), m_dir.filePath(QStringLiteral("rights")),
                                    m_dir.filePath(QStringLiteral("storage")), QString::number(m_port));
    writeFile(m_dir.filePath(QStringLiteral("config")), config.toUtf8());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(kRadicale, {QStringLiteral("-C"), m_dir.filePath(QStringLiteral("config"))});
    // The log names the port the system gave; the server is ready once it says so.
    static const QRegularExpression listening(QStringLiteral("Listening on '\\[?127\\.0\\.0\\.1\\]?:(\\d+)'"));
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    int port = 0;
    // Both the clock and each wait stop at 20 seconds; the loop also ends when no more output
    // comes, for instance because the process has exited.
    while (clock.elapsed() < 20000 && m_process.waitForReadyRead(20000)) {
        log += m_process.readAll();
        // The whole log is matched each time, because a line may arrive split across reads; the
        // port is taken first, and success also needs the ready line.
        const auto m = listening.match(QString::fromUtf8(log));
        if (m.hasMatch())
            port = m.captured(1).toInt();
        if (port > 0 && log.contains("Radicale server ready")) {
            m_port = port;
            return true;
        }
    }
    // The port the first start had may be taken since: that is a failure that says so.
    m_error = (again ? QStringLiteral("Radicale did not start again on port %1: ").arg(m_port)
                     : QStringLiteral("Radicale did not start: ")) +
              QString::fromUtf8(log);
    return false;
}

QString RadicalePeer::root() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void RadicalePeer::setUsers(const QMap<QString, QString>& users) {
    QByteArray lines;
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        lines += it.key().toUtf8() + ':' + it.value().toUtf8() + '\n';
    writeFile(m_dir.filePath(QStringLiteral("users")), lines);
}

void RadicalePeer::setRights(const QString& rules) {
    writeFile(m_dir.filePath(QStringLiteral("rights")), rules.toUtf8());
}

QString RadicalePeer::rights(const QStringList& shares) {
    QString rules;
    int n = 0;
    // Each share "jan:piet/agenda" becomes section share1, share2, … giving user jan read and
    // write on piet/agenda and everything below it.
    for (const QString& share : shares)
        rules += QStringLiteral("[share%1]\nuser: %2\ncollection: %3(/.*)?\npermissions: rw\n\n")
                     .arg(++n)
                     .arg(share.section(QLatin1Char(':'), 0, 0), share.section(QLatin1Char(':'), 1));
    // After the shares, every logged-in user gets full rights under their own name ({user}), read
    // on the root (the empty collection) and read on each top-level home.
    rules += QStringLiteral("[own]\nuser: .+\ncollection: {user}(/.*)?\npermissions: RWrw\n\n"
                            "[root]\nuser: .+\ncollection:\npermissions: R\n\n"
                            "[homes]\nuser: .+\ncollection: [^/]+\npermissions: R\n");
    return rules;
}

void RadicalePeer::clear() {
    QDir(m_dir.filePath(QStringLiteral("storage"))).removeRecursively();
}

void RadicalePeer::addCollection(const QString& path, const QString& tag, const QString& displayName) {
    QJsonObject props;
    if (!tag.isEmpty())
        props.insert(QStringLiteral("tag"), tag);
    if (!displayName.isEmpty())
        props.insert(QStringLiteral("D:displayname"), displayName);
    // Radicale reads a collection's properties from .Radicale.props as JSON; an empty tag leaves a
    // plain collection.
    writeFile(storagePath(path) + QStringLiteral("/.Radicale.props"), QJsonDocument(props).toJson());
}

void RadicalePeer::addItem(const QString& collection, const QString& name, const QByteArray& content) {
    writeFile(storagePath(collection) + QLatin1Char('/') + name, content);
}

QStringList RadicalePeer::items(const QString& collection) const {
    return QDir(storagePath(collection)).entryList(QDir::Files, QDir::Name);
}

RadicalePeer::Reply RadicalePeer::request(const QByteArray& method, const QString& path, const QString& user,
                                          const QString& password, const QByteArray& body) {
    QNetworkAccessManager manager;
    QNetworkRequest r(QUrl(root() + path));
    // Credentials go in a preset Basic header, so the first request is already authenticated;
    // Depth 1 suits PROPFIND and REPORT on a collection.
    r.setRawHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
    r.setRawHeader("Depth", "1");
    QNetworkReply* reply = manager.sendCustomRequest(r, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop ends when the reply finishes or after 20 seconds, whichever comes first; a reply
    // without an HTTP status reads status 0.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    delete reply;
    return out;
}

QStringList RadicalePeer::eventsBetween(const QString& calendar, const QString& user, const QString& password,
                                        const QString& start, const QString& end) {
    const QByteArray query =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                       "<d:prop><d:getetag/></d:prop><c:filter><c:comp-filter name=\"VCALENDAR\">"
                       "<c:comp-filter name=\"VEVENT\"><c:time-range start=\"%1\" end=\"%2\"/>"
                       "</c:comp-filter></c:comp-filter></c:filter></c:calendar-query>")
            .arg(start, end)
            .toUtf8();
    const Reply reply = request("REPORT", calendar + QLatin1Char('/'), user, password, query);
    QStringList names;
    // 207 is WebDAV's multistatus; any other status becomes the single entry "HTTP <status>", so a
    // comparison names it.
    if (reply.status != 207)
        return {QStringLiteral("HTTP %1").arg(reply.status)};
    static const QRegularExpression href(QStringLiteral("<(?:\\w+:)?href>([^<]*)</(?:\\w+:)?href>"));
    // Each href keeps only its last path segment, so "/jan/agenda/a.ics" gives "a.ics"; sorting
    // makes the server's order irrelevant.
    for (auto it = href.globalMatch(QString::fromUtf8(reply.body)); it.hasNext();)
        names << it.next().captured(1).section(QLatin1Char('/'), -1);
    names.sort();
    return names;
}
