/*
 * Runs the Python mail server as a child process for tests and passes each set Options field to it
 * as a command-line flag. Results come back through files the server writes into a temporary
 * folder. start() must come first: it launches the process and reads the JSON line that names the
 * ports. messages(), events() and the counters read that folder at call time, so each sees
 * whatever the server has written so far. The destructor closes the server's input and waits
 * before killing it, and the static helpers build Options, add test rows and make a certificate
 * with openssl.
 */
#include "MailPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {
// A fixed absolute path, so start() can tell a missing interpreter apart from a server that fails.
const QString kPython = QStringLiteral("/usr/bin/python3");
}

MailPeer::MailPeer(const Options& options) : m_options(options) {}

MailPeer::~MailPeer() {
    // Closing the write channel first lets the server see end of input; only if it has not exited
    // within 5 seconds is it killed, and the second wait reaps it.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

bool MailPeer::start() {
    // Checked before launching, so the error names the missing interpreter rather than reporting
    // an empty port line.
    if (!QFileInfo(kPython).isExecutable()) {
        m_error = QStringLiteral("%1 is missing: the mail tests need Debian's python3 with python3-aiosmtpd "
                                 "(scripts/setup installs them)")
                      .arg(kPython);
        return false;
    }
    // The first argument is the script python runs; the m_dir folder is where the server writes
    // the files that messages() and events() later read.
    QStringList arguments{QStringLiteral(QUORVEL_MAIL_PEER), QStringLiteral("--dir"), m_dir.path()};
    if (!m_options.certificate.isEmpty())
        arguments << QStringLiteral("--cert") << m_options.certificate << QStringLiteral("--key") << m_options.key;
    if (!m_options.user.isEmpty())
        arguments << QStringLiteral("--user") << m_options.user << QStringLiteral("--password") << m_options.password;
    if (m_options.authWithoutTls)
        arguments << QStringLiteral("--auth-without-tls");
    for (const QString& address : m_options.reject)
        arguments << QStringLiteral("--reject") << address;
    if (m_options.pop)
        arguments << QStringLiteral("--pop");
    for (const QString& address : m_options.defer)
        arguments << QStringLiteral("--defer") << address;
    // Only a nonzero limit is passed, and qMax turns a negative one into 0: maxRecipients -1 sends
    // "--max-recipients 0", while the default 0 sends nothing.
    if (m_options.maxRecipients != 0)
        arguments << QStringLiteral("--max-recipients") << QString::number(qMax(0, m_options.maxRecipients));
    if (!m_options.okReply.isEmpty())
        arguments << QStringLiteral("--ok-reply") << m_options.okReply;
    if (m_options.messagesPerConnection > 0)
        arguments << QStringLiteral("--messages-per-connection") << QString::number(m_options.messagesPerConnection);
    if (m_options.maxMessages > 0)
        arguments << QStringLiteral("--max-messages") << QString::number(m_options.maxMessages);
    for (const QString& address : m_options.greylist)
        arguments << QStringLiteral("--greylist") << address;
    if (m_options.dropAfterData > 0)
        arguments << QStringLiteral("--drop-after-data") << QString::number(m_options.dropAfterData);
    if (m_options.dataDelayMs > 0)
        arguments << QStringLiteral("--data-delay-ms") << QString::number(m_options.dataDelayMs);
    if (m_options.hangAfterData > 0)
        arguments << QStringLiteral("--hang-after-data") << QString::number(m_options.hangAfterData);
    if (m_options.dropAfterReject)
        arguments << QStringLiteral("--drop-after-reject");
    // The three mail-reply values go together, and mailReplyAfter and mailRefusals are passed even
    // when they are 0.
    if (!m_options.mailReply.isEmpty())
        arguments << QStringLiteral("--mail-reply") << m_options.mailReply << QStringLiteral("--mail-reply-after")
                  << QString::number(m_options.mailReplyAfter) << QStringLiteral("--mail-refusals")
                  << QString::number(m_options.mailRefusals);
    // dataReplyAt goes with the reply text even when it is 0.
    if (!m_options.dataReply.isEmpty())
        arguments << QStringLiteral("--data-reply") << m_options.dataReply << QStringLiteral("--data-reply-at")
                  << QString::number(m_options.dataReplyAt);
    if (m_options.replyDelayMs > 0)
        arguments << QStringLiteral("--reply-delay-ms") << QString::number(m_options.replyDelayMs);
    m_process.start(kPython, arguments);
    // The first line names the ports; a peer that dies first says why on its error output.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
    }
    // If the wait above timed out after 20 seconds or the process exited first, the line is not
    // valid JSON, the object is empty and both ports read as 0.
    const QJsonObject ports = QJsonDocument::fromJson(m_process.readLine()).object();
    m_smtpPort = ports.value(QStringLiteral("smtp")).toInt();
    m_popPort = ports.value(QStringLiteral("pop")).toInt();
    // Success needs an SMTP port, and it needs a POP port only when pop was asked for.
    if (m_smtpPort > 0 && (!m_options.pop || m_popPort > 0))
        return true;
    // Waits briefly for a dying server, so its error output is complete before it is copied into
    // the message.
    m_process.waitForFinished(2000);
    m_error = QStringLiteral("the mail peer did not start (python3-aiosmtpd missing? scripts/setup installs it): ") +
              QString::fromUtf8(m_process.readAllStandardError());
    return false;
}

QList<QJsonObject> MailPeer::messages() const {
    QList<QJsonObject> list;
    // Files are numbered from 1 and the first one that cannot be opened ends the list: with three
    // accepted messages, message-1 to message-3 are read and message-4 fails to open.
    for (int n = 1;; ++n) {
        QFile file(m_dir.filePath(QStringLiteral("message-%1.json").arg(n)));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        list << QJsonDocument::fromJson(file.readAll()).object();
    }
}

QStringList MailPeer::events() const {
    QFile file(m_dir.filePath(QStringLiteral("events.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty lines, including the one after the last newline, are dropped; a missing log gives an
    // empty list.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

qsizetype MailPeer::rcptCommands() const {
    // Counts log lines that start with "SMTP RCPT ", whatever the reply code.
    return events().filter(QRegularExpression(QStringLiteral("^SMTP RCPT "))).size();
}

qsizetype MailPeer::connections() const {
    // Each "SMTP EHLO " line counts as one connection.
    return events().filter(QRegularExpression(QStringLiteral("^SMTP EHLO "))).size();
}

// The output paths are set before openssl runs, so callers get them even when it fails.
bool MailPeer::makeCertificate(const QString& folder, QString* certificate, QString* key, QString* error) {
    *certificate = QDir(folder).filePath(QStringLiteral("server.crt"));
    *key = QDir(folder).filePath(QStringLiteral("server.key"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), *key,
                   QStringLiteral("-out"), *certificate});
    // Failure covers a 30 second timeout, a crash and a nonzero exit; the message joins Qt's
    // process error text with openssl's error output.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl req could not make a certificate (openssl missing? scripts/setup installs "
                                "it): ") +
                 openssl.errorString() + ' ' + QString::fromUtf8(openssl.readAllStandardError());
        return false;
    }
    return true;
}

void MailPeer::addFailureRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Each row pairs a kind, which failureOptions and the test read, with a text the failure
    // report must contain.
    QTest::newRow("AUTH offered without STARTTLS") << "auth-no-tls"
                                                   << "versleutel";
    QTest::newRow("untrusted certificate") << "untrusted"
                                           << "certificaat";
    QTest::newRow("refused connection")
        << "refused"
        << "Geen verbinding met de server: de server weigert de verbinding of is niet bereikbaar.";
    QTest::newRow("535 on the login") << "535"
                                      << "535";
    QTest::newRow("550 on the only recipient") << "550"
                                               << "550";
    QTest::newRow("missing attachment") << "attachment"
                                        << "Bijlage niet gevonden: ";
}

MailPeer::Options MailPeer::failureOptions(const QString& kind, const QString& certificate, const QString& key,
                                           const QString& user, const QString& password) {
    // Every kind starts from the TLS account setup with one refused recipient; only auth-no-tls
    // changes it further.
    Options options = withAccount(certificate, key, user, password);
    options.reject = {QStringLiteral("onbekend@voorbeeld.nl")};
    if (kind == QStringLiteral("auth-no-tls")) {
        // Clearing both keeps start() from passing --cert and --key, so the server offers no TLS.
        options.certificate.clear();
        options.key.clear();
        options.authWithoutTls = true;
    }
    return options;
}

MailPeer::Options MailPeer::withAccount(const QString& certificate, const QString& key, const QString& user,
                                        const QString& password) {
    Options options;
    options.certificate = certificate;
    options.key = key;
    options.user = user;
    options.password = password;
    return options;
}

// TLS and account fields stay empty, so start() passes no certificate or user flags.
MailPeer::Options MailPeer::refusing(const QStringList& reject, const QStringList& defer, int maxRecipients) {
    Options options;
    options.reject = reject;
    options.defer = defer;
    options.maxRecipients = maxRecipients;
    return options;
}

QJsonArray MailPeer::mailbox(const QString& name, const QString& address) {
    return QJsonArray{name, address};
}

// The text is taken by value, so the caller's string is left unchanged; "a\r\nb" becomes "a\nb".
QString MailPeer::withLineFeeds(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
