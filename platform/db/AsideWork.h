#pragma once

#include "platform/db/Connection.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Work on a database file that takes seconds on a large book (a million addresses read or marked), run on a thread
// of its own through a connection of its own to the file, while the thread that started it goes on with its events:
// its windows paint, run their timers and take the user's input. What the work found is taken over afterwards on the
// starting thread, from its event loop.
//
// Stopping ends the statement the work runs, as interrupted, and a wait for a lock: a read ends within milliseconds,
// a write is rolled back whole. Destroying the work stops it and waits for its thread, which then has little left
// to do.
class AsideWork {
public:
    // What the work is given: the connection, opened on its thread in the mode asked for (closed when the file could
    // not be opened; its lastError says why), and the flag that tells it to stop between its own steps.
    using Work = std::function<void(Connection& connection, const std::atomic<bool>& stop)>;

    // Starts `work` on a thread of its own; `done` then runs on the receiver's thread, in its context, once the work
    // has ended: never when the work was stopped or destroyed first. The receiver outlives the work (it owns it).
    AsideWork(QObject* receiver, const QString& path, Connection::OpenMode mode, Work work, std::function<void()> done);
    ~AsideWork();
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;

    void stop();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
