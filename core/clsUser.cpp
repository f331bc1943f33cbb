#include "core/clsUser.h"

#include "core/PasswordWrite.h"
#include "core/WerkplekClaim.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"

clsUser* g_clsUser = nullptr;

bool userMay(bool clsUser::*right) {
    return g_clsUser && g_clsUser->*right;
}

namespace {
Connection* database() {
    Connection* db = ProgramConnection();
    return db && db->isOpen() ? db : nullptr;
}

bool isTrue(const Variant& value) {
    return value.isNumber() && value.toLong() != 0;
}

// Replaces a password kept in the clear by its hash, leaving no trace of the old text in the database file.
void storeHash(Connection& db, const Variant& gebruikerId, const QString& wachtwoord) {
    const QString hash = PasswordHash::hash(wachtwoord);
    if (hash.isEmpty())
        return;
    ExecuteErasingOld(db, QStringLiteral("UPDATE tblGebruiker SET Wachtwoord=? WHERE GebruikerID=?"),
                      {Variant(hash), gebruikerId});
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

    ForwardCursor row(*db);
    if (!row.open(QStringLiteral("SELECT Admin, Toevoegen, Bewerken, Verwijderen FROM tblGebruiker "
                                 "WHERE Gebruikersnaam=?"),
                  {Variant(Gebruikersnaam)}))
        return {false,
                {ErrorNotice(AdoError::kCommandFailed, row.lastError(), QStringLiteral("clsUser"),
                             QStringLiteral("CheckGebruikers"))}};
    const bool found = !row.eof();
    bAdmin = found && isTrue(row.value(0));
    if (bAdmin) {
        bEdit = bNew = bDelete = true;
        return {true};
    }
    bNew = found && isTrue(row.value(1));
    bEdit = found && isTrue(row.value(2));
    bDelete = found && isTrue(row.value(3));
    if (!bEdit)
        bNew = false;
    return {true};
}

CoreOutcome<bool> clsUser::LogIn(const QString& naam, const QString& wachtwoord) {
    Gebruikersnaam.clear();
    Connection* db = database();
    if (!db || naam.isEmpty())
        return {false};
    Variant gebruikerId;
    QString opgeslagen;
    {
        ForwardCursor row(*db);
        if (!row.open(QStringLiteral("SELECT GebruikerID, Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam=?"),
                      {Variant(naam)}))
            return {false,
                    {ErrorNotice(AdoError::kCommandFailed, row.lastError(), QStringLiteral("frmLogin"),
                                 QStringLiteral("cmdLogin_Click"))}};
        if (row.eof())
            return {false};
        gebruikerId = row.value(0);
        opgeslagen = row.value(1).toString();
    }
    if (!PasswordHash::verify(opgeslagen, wachtwoord))
        return {false};
    if (!PasswordHash::isHash(opgeslagen))
        storeHash(*db, gebruikerId, wachtwoord);
    Gebruikersnaam = naam;
    return {true, CheckGebruikers().notices};
}
