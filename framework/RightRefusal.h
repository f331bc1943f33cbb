#pragma once

#include "core/CheckedWrite.h"
#include "core/clsUser.h"

#include <QString>
#include <initializer_list>

// Every road that adds, changes or deletes shared data asks here before it changes anything, as the list and the
// card do through their buttons.
namespace RightRefusal {

using Right = bool clsUser::*;

// What the user reads when rights are missing: what was not done, each right missing by the name the users page
// gives it, and who can give it. Empty when the user has every right named.
QString text(std::initializer_list<Right> rights, const QString& notDone);

// True when the user has every right named, as the address book holds them now (RightsReadAgain); otherwise the box
// with text() and false.
bool mayOrSay(std::initializer_list<Right> rights, const QString& notDone);

// What a window says on a write a user asked for: the procedure that writes, with the error box's source, and what
// was not done when a right is missing.
struct WriteAsked {
    QString source;
    QString procedure;
    QString notDone;
};

// Runs the write on its one road (CheckedWrite), after the window's question, and tells the user what stopped it: a
// right missing as mayOrSay() does, a user deleted meanwhile as the session does, a row no longer stored with the
// cards' message, a failure in the procedure's standard error box with the database's message. A row found changed is
// left to the caller to tell. The kind of the outcome.
CheckedWrite::Kind writeOrSay(Connection& connection, std::initializer_list<Right> rights, const QList<ReadRow>& rows,
                              const WriteAsked& asked, const CheckedWrite::Write& write);

} // namespace RightRefusal
