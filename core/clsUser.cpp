/*
 * Keeps the logged-in user's name and record rights, read from tblGebruiker through UserStore on
 * the program's connection. LogIn checks the password, rehashes one kept in the clear, sets the
 * name and calls CheckGebruikers, which clears the rows of stopped workstations and decides the
 * rights. ReadRightsAgain repeats that read before a write, and LogOut empties both. Every route
 * to new rights goes through take, which first calls the one listener set by setRightsRead.
 */
#include "core/clsUser.h"

#include "core/UserStore.h"
#include "core/WerkplekClaim.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"

clsUser* g_clsUser = nullptr;

// Takes a pointer to a bool member, so one function tests any right; with no user object the
// answer is false.
bool userMay(bool clsUser::*right) {
    return g_clsUser && g_clsUser->*right;
}

namespace {
// Null both when there is no program connection and when it is closed, so callers need only one
// check.
Connection* database() {
    Connection* db = ProgramConnection();
    return db && db->isOpen() ? db : nullptr;
}
} // namespace

clsUser::~clsUser() {
    Connection* db = database();
    if (db && g_clsConfig && g_clsConfig->lWerkPlekNr > 0)
        db->execute(QStringLiteral("DELETE FROM tblWerkplek WHERE WerkplekID=?"),
                    {Variant(qint64(g_clsConfig->lWerkPlekNr))});
}

CoreOutcome<> clsUser::CheckGebruikers() {
    Connection* db = database();
    if (!db)
        return {false};
    // A row goes only when its copy no longer holds its number, whatever a ping of its address says: a running
    // workstation behind a firewall keeps its row. This workstation's own row stays: its number is in use.
    if (g_clsConnection)
        WerkplekClaim::removeStopped(*db, g_clsConnection->sDB, g_clsConfig ? g_clsConfig->lWerkPlekNr : 0);

    const CoreOutcome<std::optional<UserRecord>> user = UserStore(*db).read(Gebruikersnaam);
    if (user.failed())
        return {false,
                {ErrorNotice(AdoError::kCommandFailed, user.failure->description, QStringLiteral("clsUser"),
                             QStringLiteral("CheckGebruikers"))}};
    take(user.value ? user.value->rights() : UserRights{});
    return {true};
}

namespace {
// One listener for the whole program, kept in a function-local static; a second setRightsRead
// replaces the first.
std::function<void()>& rightsRead() {
    static std::function<void()> told;
    return told;
}
} // namespace

void clsUser::setRightsRead(std::function<void()> told) {
    rightsRead() = std::move(told);
}

void clsUser::take(const UserRights& rights) {
    if (rightsRead())
        rightsRead()();
    bAdmin = rights.admin;
    bNewWithoutEdit = false;
    // An administrator gets every record right whatever boxes are ticked, and bNewWithoutEdit
    // stays false.
    if (bAdmin) {
        bEdit = bNew = bDelete = true;
        return;
    }
    bEdit = rights.edit;
    bNew = rights.add && bEdit;
    // Example: add ticked and edit not gives bNew false and bNewWithoutEdit true, so a refusal can
    // name the edit right that is missing.
    bNewWithoutEdit = rights.add && !bEdit;
    bDelete = rights.remove;
}

clsUser::Rights clsUser::ReadRightsAgain(Connection* connection) {
    Connection* db = connection ? connection : database();
    // These checks come before the connection check, so private use or no logged-in name answers
    // Read even with no database.
    if (Gebruikersnaam.isEmpty() || !g_clsConfig || !g_clsConfig->ZakelijkGebruik)
        return Rights::Read;
    if (!db)
        return Rights::Failed;
    const CoreOutcome<std::optional<UserRecord>> user = UserStore(*db).read(Gebruikersnaam);
    if (user.failed())
        return Rights::Failed;
    take(user.value ? user.value->rights() : UserRights{});
    return user.value ? Rights::Read : Rights::Gone;
}

void clsUser::LogOut() {
    Gebruikersnaam.clear();
    take(UserRights{});
}

CoreOutcome<bool> clsUser::LogIn(const QString& naam, const QString& wachtwoord) {
    // The name is cleared first, so any refusal below leaves no user name set.
    Gebruikersnaam.clear();
    Connection* db = database();
    if (!db || naam.isEmpty())
        return {false};
    UserStore users(*db);
    const CoreOutcome<std::optional<UserRecord>> user = users.readWithPassword(naam);
    if (user.failed())
        return {false,
                {ErrorNotice(AdoError::kCommandFailed, user.failure->description, QStringLiteral("frmLogin"),
                             QStringLiteral("cmdLogin_Click"))}};
    if (!user.value)
        return {false};
    const QString opgeslagen = user.value->storedPassword();
    if (!PasswordHash::verify(opgeslagen, wachtwoord))
        return {false};
    // A password kept in the clear is replaced by its hash; when that cannot be written, the next log-in tries again.
    if (!PasswordHash::isHash(opgeslagen)) {
        const QString hash = PasswordHash::hash(wachtwoord);
        if (!hash.isEmpty())
            (void)users.setPassword(user.value->key(), Variant(hash));
    }
    Gebruikersnaam = naam;
    // The log-in counts as succeeded even when CheckGebruikers could not read the rights; its
    // error box comes back as a notice.
    return {true, CheckGebruikers().notices};
}
