#pragma once

#include "core/MailingStore.h"
#include "platform/mail/MailingJournal.h"

#include <QString>
#include <memory>

class Connection;
class MailingHeartbeat;

// The journal of one send, kept in the address book (MailingStore) on a connection of the send's own worker, opened
// as it begins and closed at its end: the send claims its mailing as the plan says (the mailing of a key going on, or
// a new one), leaves out the recipients another workstation's mailing has, and beats for it while it runs. The times
// come from the program's clock.
class BookMailingJournal : public MailingJournal {
public:
    BookMailingJournal(QString bookPath, MailingPlan plan, MailingMessage message, MailingOwner owner);
    ~BookMailingJournal() override;

    bool begin(QStringList* envelope, QList<MailingResult::Entry>* held) override;
    bool offering(const QStringList& recipients) override;
    bool settled(const QList<RecipientOutcome>& outcomes) override;
    void end() override;
    QString failure() const override { return m_failure; }

    // The mailing the send kept its progress in; valid once it began with anyone to send to. Read once the send
    // reported its end.
    MailingKey key() const { return m_key; }

private:
    bool kept(const CoreOutcome<>& step);

    QString m_bookPath;
    MailingPlan m_plan;
    MailingKey m_key;
    MailingMessage m_message;
    MailingOwner m_owner;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<MailingHeartbeat> m_heartbeat;
    QString m_failure;
};
