#include "core/MailingHeartbeat.h"

#include "platform/db/Connection.h"
#include "platform/vb/Clock.h"

#include <chrono>

MailingHeartbeat::MailingHeartbeat(QString bookPath, MailingKey key, MailingOwner owner)
    : m_thread(&MailingHeartbeat::run, this, std::move(bookPath), key, std::move(owner)) {}

MailingHeartbeat::~MailingHeartbeat() {
    {
        const std::lock_guard<std::mutex> stop(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void MailingHeartbeat::run(const QString& bookPath, MailingKey key, const MailingOwner& owner) {
    // A connection belongs to the thread that opened it.
    Connection book;
    const bool open = book.open(bookPath);
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_wake.wait_for(lock, std::chrono::seconds(MailingStore::kBeatSeconds), [this] { return m_stop; })) {
        // Beats wait for the book's lock, the end does not wait for them. One that fails is tried again at the next;
        // a mailing whose beats stay away counts as broken off.
        lock.unlock();
        if (open)
            (void)MailingStore(book).beat(key, owner, Clock::now());
        lock.lock();
    }
}
