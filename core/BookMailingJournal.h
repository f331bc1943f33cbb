#pragma once

#include "core/MailingStore.h"
#include "platform/mail/MailingJournal.h"

#include <QString>
#include <memory>

class Connection;

// The journal of one send, kept in the address book (MailingStore) on a connection of the send's own worker, opened
// as it begins and closed at its end: a new mailing of the message, or the mailing of a key going on. The times come
// from the program's clock.
class BookMailingJournal : public MailingJournal {
public:
    BookMailingJournal(QString bookPath, MailingKey key, MailingMessage message, MailingOwner owner);
    ~BookMailingJournal() override;

    bool begin(const QStringList& envelope) override;
    bool offering(const QStringList& recipients) override;
    bool settled(const QList<RecipientOutcome>& outcomes) override;
    void end() override;
    QString failure() const override { return m_failure; }

    // The mailing the send kept its progress in; valid once it began. Read once the send reported its end.
    MailingKey key() const { return m_key; }

private:
    bool kept(const CoreOutcome<>& step);

    QString m_bookPath;
    MailingKey m_key;
    MailingMessage m_message;
    MailingOwner m_owner;
    std::unique_ptr<Connection> m_connection;
    QString m_failure;
};
