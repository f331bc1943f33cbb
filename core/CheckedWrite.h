#pragma once

#include "core/CoreOutcome.h"
#include "core/ReadRow.h"
#include "core/StoredRecord.h"
#include "core/clsUser.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class Connection;

// The one road of every write a user asks for. The window asks its question or its name first; then the write's own
// transaction reads the user's rights again from the book and finds every row the window read still stored and not
// deleted since, and only then writes, so that a right taken away, a user deleted or a row deleted on another
// workstation while a box was open stops the write and nothing is written.
namespace CheckedWrite {

enum class Kind {
    Written,
    // The user lacks a right asked for, as the book holds the rights now (g_clsUser holds them so).
    RightMissing,
    // The user's row was deleted: the user has no rights at all.
    UserGone,
    // A row read is no longer stored, or was deleted since it was read.
    RowGone,
    // The write found what it meets stored otherwise than the window read it (a name taken meanwhile, a value
    // changed): the write says what.
    RowChanged,
    // The outcome's failure says why.
    Failed,
};

// The write, run in the transaction once every check passed; what it gives is what the call gives (RowDeleted as
// RowGone). It writes through the connection it is handed.
using Write = std::function<WriteResult(Connection&)>;

// A store's call as the write's result: written when it went well, else failed as it says.
WriteResult ofStore(const CoreOutcome<>& call);

// Runs the checks and the write in one transaction of the connection, committed only when the write was made: its own
// (waiting its bounded time for another workstation's lock), or the caller's when one is open, which the caller then
// ends. The rights are those of the program's user, who must still be stored; none asked for checks only that and the
// rows.
CoreOutcome<Kind> run(Connection& connection, std::initializer_list<bool clsUser::*> rights, const QList<ReadRow>& rows,
                      const Write& write);

} // namespace CheckedWrite
