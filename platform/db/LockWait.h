#pragma once

#include <QtGlobal>

// How long a statement waits for a lock that another connection holds: 10 seconds, unless a test shortens the wait
// of every connection of the process; a negative value restores the 10 seconds.
void setLockWaitMs(int ms);

// Told of every wait for a lock that another connection holds, so that the program can show the user what keeps
// the window still. Called on the thread of the waiting connection, from within the statement that waits: it must
// not run an event loop or touch that connection.
class LockWaitObserver {
public:
    virtual ~LockWaitObserver() = default;
    // Again and again while the statement waits: how long it has waited and how long it waits at most.
    virtual void stillWaiting(qint64 waitedMs, qint64 limitMs) = 0;
    // The wait is over: the lock was taken or the time ran out. Told when the statement that waited returns, if
    // the connection ran it (transactions, commands); a statement its caller steps itself may end its wait untold,
    // so an observer also counts a wait as over once the program is back in its event loop.
    virtual void waitOver() = 0;
};

// The one observer of the process; null for none.
void setLockWaitObserver(LockWaitObserver* observer);
