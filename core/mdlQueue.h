#pragma once

#include "core/CoreOutcome.h"
#include "platform/vb/Variant.h"

#include <QString>

class Connection;

// Plain MAX+1 numbering shared by workstations, polite through the queue table tblWachtrij (one row per waiting
// workstation and subject) and safe through a reservation taken in a write transaction.

// Mode 0 enters this workstation into the subject's queue (its old row removed first), mode 1 only removes its
// row. Opens the connection on its own file when it is closed; closes it afterwards when asked.
CoreOutcome<bool> SetWachtrij(Connection& connection, int mode, const QString& subject, bool closeConnection);
// Waits until this workstation heads the subject's queue (opening the connection on its own file when it is
// closed): true then, false when it does not within the queue's time-out, 10 seconds (the connection is then
// closed). Rows of workstations that no longer hold the queue's lock (a crashed workstation's row) are passed over.
// Window events do not run while it waits.
CoreOutcome<bool> WachtOpWachtrij(Connection& connection, const QString& subject);
// The time-out of the wait; tests shorten it. 0 restores the 10 seconds.
void setQueueTimeout(int milliseconds);
// The next free value of the column (its maximum plus one, 1 for an empty table), reserved so that no other
// workstation gets it, on a connection of its own to the same file. The empty text when the wait failed; a
// time-out comes with its message to the user, and the caller then stores nothing.
// A caller that numbers from a floor of its own passes it as minimum, so that the floor is reserved too.
CoreOutcome<Variant> BepaalIndex(const Connection& connection, const QString& table, const QString& column,
                                 qint64 minimum = 1);
// The same on a connection the caller opened for it, on its own thread, and goes on using: a caller that stores
// its row right after needs no second connection. The connection is left open, whatever happened.
CoreOutcome<Variant> BepaalIndexOn(Connection& own, const QString& table, const QString& column, qint64 minimum = 1);

// The lock file a workstation holds while its row stands in a subject's queue.
QString QueueLockPath(const QString& databasePath, const QString& workstation, const QString& subject);
