/*
 * Keeps one send's journal in the address book on a connection of its own. begin() opens that
 * connection, claims the mailing, takes out of the envelope every recipient another workstation's
 * mailing holds, and starts a heartbeat for a valid key. offering() and settled() record progress
 * on the claimed key, and end() stops the heartbeat, stops the mailing and drops the connection. A
 * step that fails keeps its description for failure().
 */
#include "core/BookMailingJournal.h"

#include "core/MailingHeartbeat.h"
#include "platform/db/Connection.h"
#include "platform/mail/MailMessage.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"

#include <QSet>

namespace {

// Why a recipient another mailing has is left out, as the window names it.
QString heldBecause(const MailingHold& hold) {
    const QString who = hold.mailing.owner.described();
    // A mailing that already sent to these recipients is named as such; one still running is named
    // with the moment it began.
    if (hold.sentMeanwhile)
        return QStringLiteral("werkplek %1 verzond het hun al").arg(who);
    return QStringLiteral("werkplek %1, sinds %2")
        .arg(who, Vb::Format(hold.mailing.runningSince, QStringLiteral("dd-mm-yyyy hh:mm")));
}

} // namespace

BookMailingJournal::BookMailingJournal(QString bookPath, MailingPlan plan, MailingMessage message, MailingOwner owner)
    : m_bookPath(std::move(bookPath)), m_plan(std::move(plan)), m_message(std::move(message)),
      m_owner(std::move(owner)) {}

BookMailingJournal::~BookMailingJournal() = default;

bool BookMailingJournal::kept(const CoreOutcome<>& step) {
    if (step.value)
        return true;
    // A failed step without a description leaves the failure text empty.
    m_failure = step.failure ? step.failure->description : QString();
    return false;
}

bool BookMailingJournal::begin(QStringList* envelope, QList<MailingResult::Entry>* held) {
    m_connection = std::make_unique<Connection>();
    if (!m_connection->open(m_bookPath)) {
        m_failure = m_connection->lastError();
        return false;
    }
    // Read here, off the window's thread: attachments may be large.
    if (m_message.attachmentPrint.isEmpty())
        m_message.attachmentPrint = attachmentPrintOf(m_message.attachmentFiles);
    const CoreOutcome<MailingClaim> claimed =
        MailingStore(*m_connection).claim(m_plan, m_message, m_owner, *envelope, Clock::now());
    if (claimed.failure) {
        m_failure = claimed.failure->description;
        return false;
    }
    m_key = claimed.value.key;
    QSet<QString> out;
    for (const MailingHold& hold : claimed.value.held) {
        const QString why = heldBecause(hold);
        for (const QString& address : hold.recipients) {
            held->append({address, why});
            // Addresses are collected and filtered by MailboxKey on both sides, so the envelope
            // loses every address whose key another mailing holds.
            out.insert(MailboxKey(address));
        }
    }
    envelope->removeIf([&](const QString& address) { return out.contains(MailboxKey(address)); });
    // No heartbeat is started without a valid key, that is, when the claim gave no mailing to
    // keep.
    if (m_key.isValid())
        m_heartbeat = std::make_unique<MailingHeartbeat>(m_bookPath, m_key, m_owner);
    return true;
}

bool BookMailingJournal::offering(const QStringList& recipients) {
    // False without a failure text when no connection is open, that is, before begin() or after
    // end().
    return m_connection && kept(MailingStore(*m_connection).offering(m_key, m_owner, recipients));
}

bool BookMailingJournal::settled(const QList<RecipientOutcome>& outcomes) {
    return m_connection && kept(MailingStore(*m_connection).settle(m_key, outcomes));
}

void BookMailingJournal::end() {
    // The heartbeat stops first, so it no longer runs once the mailing's stop has been written.
    m_heartbeat.reset();
    // The stop is written only for a claimed mailing on a connection still open; either way the
    // connection is dropped.
    if (m_connection && m_connection->isOpen() && m_key.isValid())
        kept(MailingStore(*m_connection).stop(m_key, m_owner, Clock::now()));
    m_connection.reset();
}
