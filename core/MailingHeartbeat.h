#pragma once

#include "core/MailingStore.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// The sign of life of a mailing that runs here, written to the book every so often on a thread and a connection of its
// own, from its start until it ends: a send that waits (a silent server, a pause before a new try) still shows the
// other workstations that this one runs it.
class MailingHeartbeat {
public:
    MailingHeartbeat(QString bookPath, MailingKey key, MailingOwner owner);
    // Stops the beats and waits for the last one.
    ~MailingHeartbeat();
    MailingHeartbeat(const MailingHeartbeat&) = delete;
    MailingHeartbeat& operator=(const MailingHeartbeat&) = delete;

private:
    void run(const QString& bookPath, MailingKey key, const MailingOwner& owner);

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
