#pragma once

#include "core/clsUser.h"
#include "framework/ShowOutcome.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"

#include <QString>
#include <functional>
#include <memory>

// A user of business use with the rights the users page gives by its boxes "Toevoegen", "Bewerken" and
// "Verwijderen", written as the page writes them and logged in as the log-in window does: the program's user
// (g_clsUser, made when there is none) is that user from then on. False when the row or the log-in failed.
inline bool logInWithRights(Connection& db, const QString& name, bool toevoegen, bool bewerken, bool verwijderen) {
    const auto right = [](bool on) { return Variant(on ? -1 : 0); };
    if (!db.execute(QStringLiteral("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,"
                                   "Verwijderen)VALUES(?,?,0,?,?,?)"),
                    {Variant(name), Variant(PasswordHash::hash(QStringLiteral("welkom"))), right(toevoegen),
                     right(bewerken), right(verwijderen)}))
        return false;
    if (!g_clsUser)
        g_clsUser = new clsUser;
    return ShowOutcome(g_clsUser->LogIn(name, QStringLiteral("welkom")));
}

// An administrator on another workstation takes the user's right away (its column of tblGebruiker: "Bewerken",
// "Admin", ...) at the moment a box comes up here: a BoxAnswer's readiness, true once the right is taken, so that the
// box is answered only then.
inline std::function<bool()> rightTakenAtTheBox(const QString& book, const QString& column, const QString& user) {
    auto other = std::make_shared<Connection>();
    auto taken = std::make_shared<bool>(false);
    return [=] {
        if (!*taken && (other->isOpen() || other->open(book)))
            *taken = other->execute(QStringLiteral("UPDATE tblGebruiker SET %1=0 WHERE Gebruikersnaam=?").arg(column),
                                    {Variant(user)});
        return *taken;
    };
}
