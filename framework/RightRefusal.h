#pragma once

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

} // namespace RightRefusal
