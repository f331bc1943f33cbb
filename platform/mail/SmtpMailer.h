#pragma once

#include "platform/mail/MailSettings.h"
#include "platform/mail/SmtpTransfer.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

class SecretStore;

// The mail component of the mail window. The window sets the settings by role and calls Send(), which returns at
// once: the message is written and sent on a worker thread, and the component reports on its own thread, in order,
// Progress and Status (the server's replies, never what is sent to it), then exactly one of SendSuccesful and
// SendFailed. A send that reached some recipients succeeds; the ones it did not reach are named by refused(): those
// the server refused or could not be given, and the values that are no single address, which are skipped.
// Passwords go out only over TLS. After a successful send with a log-in the password is kept in the secret store
// under the host and user; a send with an empty password uses the one kept there.
class SmtpMailer : public QObject {
    Q_OBJECT

public:
    // The secret store's scope for mail passwords.
    static const QString SecretScope;

    explicit SmtpMailer(QObject* parent = nullptr);
    ~SmtpMailer() override;

    MailSettings& settings() { return m_settings; }
    const MailSettings& settings() const { return m_settings; }

    // Where passwords are kept; the user's store when none is set.
    void setSecretStore(SecretStore* store) { m_secrets = store; }

    // Starts a send with the settings as they are now; does nothing while a send runs.
    void Send();
    bool isSending() const { return m_sending; }
    // The recipients the last send did not reach, with the server's reply or why not, and how many recipients it
    // was addressed to; both set before its last event.
    const QList<SmtpTransfer::Refusal>& refused() const { return m_refused; }
    qsizetype recipients() const { return m_recipients; }

signals:
    void Progress(int percent);
    void Status(const QString& text);
    void SendSuccesful();
    void SendFailed(const QString& reason);

private:
    void run(MailSettings settings, SecretStore* secrets);
    void post(std::function<void()> event);
    void finish(const QString& failure, const QList<SmtpTransfer::Refusal>& refused = {}, qsizetype recipients = 0);

    MailSettings m_settings;
    SecretStore* m_secrets = nullptr;
    bool m_sending = false;
    QList<SmtpTransfer::Refusal> m_refused;
    qsizetype m_recipients = 0;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};
