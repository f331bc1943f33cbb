#include "core/BookMailingJournal.h"

#include "platform/db/Connection.h"
#include "platform/vb/Clock.h"

BookMailingJournal::BookMailingJournal(QString bookPath, MailingKey key, MailingMessage message, MailingOwner owner)
    : m_bookPath(std::move(bookPath)), m_key(key), m_message(std::move(message)), m_owner(std::move(owner)) {}

BookMailingJournal::~BookMailingJournal() = default;

bool BookMailingJournal::kept(const CoreOutcome<>& step) {
    if (step.value)
        return true;
    m_failure = step.failure ? step.failure->description : QString();
    return false;
}

bool BookMailingJournal::begin(const QStringList& envelope) {
    m_connection = std::make_unique<Connection>();
    if (!m_connection->open(m_bookPath)) {
        m_failure = m_connection->lastError();
        return false;
    }
    MailingStore store(*m_connection);
    if (m_key.isValid())
        return kept(store.resume(m_key, m_owner, envelope, Clock::now()));
    // Read here, off the window's thread: attachments may be large.
    if (m_message.attachmentPrint.isEmpty())
        m_message.attachmentPrint = attachmentPrintOf(m_message.attachmentFiles);
    const CoreOutcome<MailingKey> started = store.start(m_message, m_owner, envelope, Clock::now());
    m_key = started.value;
    return kept({m_key.isValid(), {}, started.failure});
}

bool BookMailingJournal::offering(const QStringList& recipients) {
    return m_connection && kept(MailingStore(*m_connection).offering(m_key, recipients));
}

bool BookMailingJournal::settled(const QList<RecipientOutcome>& outcomes) {
    return m_connection && kept(MailingStore(*m_connection).settle(m_key, outcomes));
}

void BookMailingJournal::end() {
    if (m_connection && m_connection->isOpen() && m_key.isValid())
        kept(MailingStore(*m_connection).stop(m_key, Clock::now()));
    m_connection.reset();
}
