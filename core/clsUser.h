#pragma once

#include "core/CoreOutcome.h"
#include "core/UserStore.h"

#include <QString>
#include <functional>

class Connection;

// The user who works with the program, and what that user may do with records.
class clsUser {
public:
    clsUser() = default;
    // Removes this workstation's row from tblWerkplek; the connection is still open at that point of shut-down.
    ~clsUser();
    clsUser(const clsUser&) = delete;
    clsUser& operator=(const clsUser&) = delete;

    QString Gebruikersnaam; // empty until a log-in succeeds
    bool bAdmin = false;    // administrator: all record rights, and the administrator pages of the settings
    bool bEdit = false;     // may edit records
    bool bNew = false;      // may add records; never without bEdit
    bool bDelete = false;   // may delete records
    // "Toevoegen" is ticked for the user but "Bewerken" is not, so the user may not add: a refusal names the right
    // that is really missing.
    bool bNewWithoutEdit = false;

    // Removes the workstation rows of stopped copies and decides the rights of Gebruikersnaam from tblGebruiker.
    // A user without a row there gets no record rights; a table that cannot be read comes with the error box.
    CoreOutcome<> CheckGebruikers();

    // The rights read again from tblGebruiker before a write, so that a change made on another workstation holds at
    // once. Only for a user who logged in by name in business use; in private use the rights stay as they are.
    // Gone when the user's row was deleted: the user then has no rights at all. Failed when the table cannot be
    // read: the rights stay as they were. Read on the program's connection, or on the one given (where a write's
    // transaction is open).
    enum class Rights { Read, Gone, Failed };
    Rights ReadRightsAgain(Connection* connection = nullptr);

    // Checks the name and password against tblGebruiker. A name without a row is refused. On success the name
    // is set, a password still stored in the clear is replaced by its hash, and the rights are decided.
    CoreOutcome<bool> LogIn(const QString& naam, const QString& wachtwoord);
    // No user any more, and no rights: the session is logged out.
    void LogOut();

    // Called each time the rights are decided or read again, whether they changed or not: the windows compare what
    // they show with them. One for the program; empty for none.
    static void setRightsRead(std::function<void()> told);

private:
    void take(const UserRights& rights);
};

extern clsUser* g_clsUser;

// True when a user works with the program and has that right (&clsUser::bEdit, bNew, bDelete or bAdmin).
bool userMay(bool clsUser::*right);
