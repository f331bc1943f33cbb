#include "platform/mail/SmtpMailer.h"

#include "platform/db/Connection.h"

#include "platform/mail/MailMessage.h"
#include "platform/mail/MimeWriter.h"
#include "platform/mail/SmtpTransfer.h"
#include "platform/os/SecretStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <chrono>
#include <curl/curl.h>
#include <mutex>

const QString SmtpMailer::SecretScope = QStringLiteral("SendMail");

namespace {

// A clock that only goes forward, in milliseconds.
qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An address goes into the SMTP dialogue and into headers as it is: nothing in it may end a line or a bracket.
bool isSafeAddress(const QString& address) {
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c == '<' || c == '>')
            return false;
    }
    return !address.isEmpty();
}

// The addresses the entries hold, each entry's name kept where it holds one address and the name is not merely its
// text again; what holds no address is named in *skipped, in order (when skipped is given).
QList<MailAddress> validRecipients(const QList<MailAddress>& list, QList<MailingResult::Entry>* skipped) {
    QList<MailAddress> valid;
    for (const MailAddress& entry : list) {
        const QStringList addresses = AddressesInValue(entry.address);
        const bool named = addresses.size() == 1 && entry.name != entry.address;
        for (const QString& address : addresses) {
            if (IsMailboxAddress(address))
                valid << MailAddress{address, named ? entry.name : QString()};
            else if (skipped)
                skipped->append({address, QStringLiteral("geen geldig e-mailadres")});
        }
    }
    return valid;
}

struct Recipients {
    QList<MailAddress> to;
    QList<MailAddress> cc;
    // Every mailbox of the three lists once, in order, but those left out.
    QStringList envelope;
};

Recipients recipientsOf(const MailSettings& settings, QList<MailingResult::Entry>* skipped) {
    Recipients recipients;
    recipients.to = validRecipients(PairMailList(settings.to, settings.toNames, settings.delimiter), skipped);
    recipients.cc = validRecipients(PairMailList(settings.cc, settings.ccNames, settings.delimiter), skipped);
    const QList<MailAddress> bcc = validRecipients(PairMailList(settings.bcc, QString(), settings.delimiter), skipped);
    QSet<QString> offered;
    for (const QString& address : settings.leaveOut)
        offered.insert(MailboxKey(address));
    for (const MailAddress& entry : recipients.to + recipients.cc + bcc) {
        const QString mailbox = MailboxKey(entry.address);
        if (offered.contains(mailbox))
            continue;
        offered.insert(mailbox);
        recipients.envelope << entry.address;
    }
    return recipients;
}

// The message's own unique name, under the sender's domain.
QString newMessageId(const QString& from) {
    const qsizetype at = from.lastIndexOf('@');
    const QString domain = at >= 0 && at + 1 < from.size() ? from.mid(at + 1) : QStringLiteral("localhost");
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + '@' + domain;
}

// Reads the files of the attachment list; the empty text, or why a file cannot be sent.
QString readAttachments(const MailSettings& settings, QList<MailAttachment>* attachments) {
    for (const QString& path : SplitMailList(settings.attachments, settings.delimiter)) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (!info.isFile())
            return QStringLiteral("Bijlage niet gevonden: %1").arg(path);
        // A database this program has open is read only through its connection: a plain read here would drop the
        // process's locks on it.
        if (Connection::isInUse(path))
            return QStringLiteral("Bijlage kan niet worden gelezen: %1").arg(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("Bijlage kan niet worden gelezen: %1").arg(path);
        attachments->append({info.fileName(), file.readAll()});
    }
    return QString();
}

} // namespace

SmtpMailer::SmtpMailer(QObject* parent) : QObject(parent) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

SmtpMailer::~SmtpMailer() {
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void SmtpMailer::Send() {
    if (m_sending)
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_sending = true;
    m_cancel = false;
    m_stop = false;
    m_result = MailingResult();
    m_worker = std::thread(&SmtpMailer::run, this, m_settings, m_secrets, m_keeper, std::move(m_journal));
    m_journal.reset();
}

void SmtpMailer::post(std::function<void()> event) {
    QMetaObject::invokeMethod(this, std::move(event), Qt::QueuedConnection);
}

void SmtpMailer::Stop() {
    m_stopAskedAt = steadyMs();
    m_stop = true;
}

void SmtpMailer::postStatus(const QString& line) {
    const std::lock_guard<std::mutex> lock(m_statusLock);
    m_statusLines << line;
    if (m_statusLines.size() > 1)
        return; // on its way with the lines before it
    post([this] {
        QStringList lines;
        {
            const std::lock_guard<std::mutex> taken(m_statusLock);
            lines.swap(m_statusLines);
        }
        for (const QString& text : std::as_const(lines))
            emit Status(text);
    });
}

void SmtpMailer::finish(const QString& failure, const MailingResult& result) {
    // The worker is not joined here: it may not have had the processor back yet to end, and the window's thread
    // does not wait for it. The next send or the destructor joins it.
    post([this, failure, result] {
        m_sending = false;
        m_result = result;
        if (failure.isEmpty())
            emit SendSuccesful();
        else
            emit SendFailed(failure);
    });
}

namespace {

// The message and its envelope from the settings; the empty text, or what is wrong before any server is asked. What
// holds no address goes neither into the envelope nor into a header: it is named in *skipped.
QString compose(const MailSettings& settings, MailMessage* message, QStringList* envelope,
                QList<MailingResult::Entry>* skipped) {
    message->from = {settings.fromAddress.trimmed(), settings.fromName.trimmed()};
    message->replyTo = settings.replyTo.trimmed();
    if (message->from.address.isEmpty())
        return QStringLiteral("Geen afzender opgegeven.");
    for (const QString& sender : {message->from.address, message->replyTo}) {
        if (!sender.isEmpty() && !isSafeAddress(sender))
            return QStringLiteral("Ongeldig e-mailadres: %1").arg(sender);
    }
    const Recipients recipients = recipientsOf(settings, skipped);
    message->to = recipients.to;
    message->cc = recipients.cc;
    *envelope = recipients.envelope;
    if (envelope->isEmpty() && !skipped->isEmpty())
        return QStringLiteral("Ongeldig e-mailadres: %1").arg(skipped->first().address);
    if (envelope->isEmpty())
        return QStringLiteral("Geen ontvanger opgegeven.");
    if (const QString failure = readAttachments(settings, &message->attachments); !failure.isEmpty())
        return failure;
    message->subject = settings.subject;
    message->body = settings.body;
    message->html = settings.html && settings.encoding == 0;
    message->priority = settings.priority;
    message->receipt = settings.receipt;
    message->encoding = settings.encoding;
    message->date = QDateTime::currentDateTime();
    message->messageId = newMessageId(message->from.address);
    return QString();
}

} // namespace

QStringList SmtpMailer::envelope(const MailSettings& settings) {
    return recipientsOf(settings, nullptr).envelope;
}

void SmtpMailer::run(MailSettings settings, SecretStore* secrets, Keeper keeper,
                     std::shared_ptr<MailingJournal> journal) {
    if (keeper) {
        if (std::function<void()> after = keeper(settings))
            post(std::move(after));
    }
    settings.encoding = settings.encoding == 1 ? 1 : 0;
    settings.fromAddress = settings.fromAddress.trimmed();
    MailMessage message;
    QStringList envelope;
    MailingResult result;
    const QString problem = compose(settings, &message, &envelope, &result.skipped);
    const auto withSkipped = [&](MailingResult sent) {
        sent.recipients = envelope.size() + result.held.size() + result.skipped.size();
        sent.skipped = result.skipped;
        sent.held = result.held;
        return sent;
    };
    if (!problem.isEmpty())
        return finish(problem, withSkipped(result));
    // Whom the mailing reached is kept from before its first message to its end, whatever ends it; the end is kept
    // before the window hears of it.
    if (journal && !journal->begin(&envelope, &result.held)) {
        const QString why = journal->failure();
        journal->end();
        return finish(QStringLiteral("Het verzenden is niet begonnen: wie het bericht krijgt, kan niet in het "
                                     "adresboek worden bewaard (%1).")
                          .arg(why),
                      withSkipped(result));
    }
    // Only the journal takes recipients out.
    if (envelope.isEmpty()) {
        journal->end();
        return finish(QStringLiteral("Een andere werkplek verzendt al deze ontvangers nu een bericht; van hier krijgen "
                                     "zij niets zolang dat loopt."),
                      withSkipped(result));
    }
    MailingResult sent;
    const QString failure = deliver(settings, secrets, MimeWriter::write(message), envelope, journal.get(), &sent);
    if (journal)
        journal->end();
    finish(failure, withSkipped(sent));
}

QString SmtpMailer::deliver(const MailSettings& settings, SecretStore* secrets, const QByteArray& bytes,
                            const QStringList& envelope, MailingJournal* journal, MailingResult* sent) {
    const bool logsIn = settings.login || settings.popLogin;
    SecretStore* store = logsIn ? (secrets ? secrets : &SecretStore::forUser()) : nullptr;
    QString password = settings.password;
    if (logsIn && password.isEmpty())
        password = store->lookup(SecretScope, settings.host, settings.userName);

    SmtpTransfer::Hooks hooks;
    hooks.status = [this](const QString& line) { postStatus(line); };
    hooks.progress = [this](int percent, qsizetype toGo) {
        post([this, percent, toGo] {
            emit Remaining(int(toGo));
            emit Progress(percent);
        });
    };
    hooks.waiting = [this](const QString& text) { post([this, text] { emit Waiting(text); }); };
    hooks.cancelled = [this] { return m_cancel.load(); };
    hooks.stopRequested = [this] { return m_stop.load(); };
    hooks.msSinceStop = [this] { return steadyMs() - m_stopAskedAt.load(); };
    hooks.journal = journal;
    SmtpTransfer transfer(settings, hooks);
    if (settings.popLogin) {
        if (const QString failure = transfer.popLogin(password); !failure.isEmpty())
            return failure;
    }
    const QString failure = transfer.send(bytes, envelope, password, sent);
    if (failure.isEmpty() && logsIn && !settings.password.isEmpty())
        store->store(SecretScope, settings.host, settings.userName, settings.password);
    return failure;
}

#include "moc_SmtpMailer.cpp"
