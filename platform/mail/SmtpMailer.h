#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/mail/MailSettings.h"
#include "platform/mail/MailingJournal.h"
#include "platform/mail/MailingResult.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#endif

class SecretStore;

// The mail component of the mail window. The window sets the settings by role and calls Send(), which returns at
// once: the message is written and sent on a worker thread, and the component reports on its own thread, in order,
// Progress and Status (the server's replies, never what is sent to it, and what it does after a failure), then
// exactly one of SendSuccesful and SendFailed; Remaining and Waiting say how many recipients are still to go and what
// the send waits for. A send succeeds when the server confirmed the message for some recipients; result() says what
// became of each of the others. Each value of the recipient lists may hold several addresses (SplitMailList,
// AddressesInValue); what holds no address is skipped and named, and each mailbox gets one message however often and
// in whatever capitals the lists name it (MailboxKey). Stop() ends a send after the message under way, and within
// the settings' grace when the server does not confirm it. Passwords go out only over TLS. After a successful send
// with a log-in the password is kept in the secret store under the host and user; a send with an empty password uses
// the one kept there.
class SmtpMailer : public QObject {
    Q_OBJECT

public:
    // The secret store's scope for mail passwords.
    static const QString SecretScope;

    explicit SmtpMailer(QObject* parent = nullptr);
    ~SmtpMailer() override;

    MailSettings& settings() { return m_settings; }
    const MailSettings& settings() const { return m_settings; }

    // How the component keeps its settings between uses: run on the send's worker before any server is asked, with
    // the send's settings, as it writes to disk; what it gives back runs on this object's thread before the send's
    // first event.
    using Keeper = std::function<std::function<void()>(const MailSettings&)>;
    void setKeeper(Keeper keeper) { m_keeper = std::move(keeper); }
    // Where the next send keeps whom it reached, used on its worker only and released by it at its end; none: the
    // send keeps nothing.
    void setJournal(std::shared_ptr<MailingJournal> journal) { m_journal = std::move(journal); }

    // Starts a send with the settings as they are now; does nothing while a send runs.
    void Send();
    bool isSending() const { return m_sending; }
    // The send under way stops after the message the server is given now, or, when the server does not confirm that
    // message within the settings' grace, closes the connection; a message not yet begun is not sent.
    void Stop();
    bool isStopping() const { return m_sending && m_stop; }
    // What became of the recipients of the last send; set before its last event.
    const MailingResult& result() const { return m_result; }

    // The envelope a send with these settings offers: every address of the recipient lists that is one, each mailbox
    // once, in order, without those the settings leave out.
    static QStringList envelope(const MailSettings& settings);

signals:
    void Progress(int percent);
    void Status(const QString& text);
    // The recipients of the send not yet settled.
    void Remaining(int recipients);
    // What the send waits for and how long, as one line; the empty text once the wait is over.
    void Waiting(const QString& text);
    void SendSuccesful();
    void SendFailed(const QString& reason);

private:
    void run(MailSettings settings, SecretStore* secrets, Keeper keeper, std::shared_ptr<MailingJournal> journal);
    // The log-in and the transfer of the written message; the empty text, or why the send failed.
    QString deliver(const MailSettings& settings, SecretStore* secrets, const QByteArray& bytes,
                    const QStringList& envelope, MailingJournal* journal, MailingResult* sent);
    void post(std::function<void()> event);
    // A status line from the worker: lines that come faster than the window takes them go over together.
    void postStatus(const QString& line);
    void finish(const QString& failure, const MailingResult& result);

    MailSettings m_settings;
    SecretStore* m_secrets = nullptr;
    Keeper m_keeper;
    std::shared_ptr<MailingJournal> m_journal;
    bool m_sending = false;
    MailingResult m_result;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_stopAskedAt{0};
    std::mutex m_statusLock;
    QStringList m_statusLines;
    std::thread m_worker;
};
