#pragma once

#include "core/CoreOutcome.h"
#include "core/ReadRow.h"
#include "core/TableStore.h"

#include <optional>

// The key of a user (GebruikerID).
struct UserKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const UserKey&) const = default;
};

// What a user may do: the administrator pages and every record right, and the record rights each.
struct UserRights {
    bool admin = false;
    bool add = false;
    bool edit = false;
    bool remove = false;
};

// One user as stored. Only the administrator's password check reads the password with it.
class UserRecord : public StoredRecord {
public:
    UserRecord() = default;
    UserRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    UserKey key() const;
    QString name() const { return text(QStringLiteral("Gebruikersnaam")); }
    UserRights rights() const;
    // As stored: a hash, or older data's password in the clear; the empty text for none. Never shown or logged.
    QString storedPassword() const { return text(QStringLiteral("Wachtwoord")); }
};

// Every read and write of the users (tblGebruiker) by the settings: they hand over names, keys and rights; the store
// holds the statements, each value bound. Names are compared as the database compares them, without regard to case.
// A password is handed over and stored as the hash the caller made of it, and a write that replaces one leaves no
// trace of the old text in the file. A call that fails gives an empty or false value and says why in its failure.
class UserStore : public TableStore {
public:
    explicit UserStore(Connection& connection) : TableStore(connection) {}

    // The built-in administrator, whom the list of users leaves out.
    static QString adminName();

    // Every user but the administrator, in no particular order.
    CoreOutcome<QList<UserRecord>> allButAdmin();
    // The user of that name, or of that key, without the password; none when there is no such user.
    CoreOutcome<std::optional<UserRecord>> read(const QString& name);
    CoreOutcome<std::optional<UserRecord>> read(UserKey key);
    // The same with the stored password, for checking a password typed.
    CoreOutcome<std::optional<UserRecord>> readWithPassword(const QString& name);
    // Whether a user besides the one of that key has the name.
    CoreOutcome<bool> nameTaken(const QString& name, UserKey except = {});

    CoreOutcome<> add(const QString& name, const QString& storedPassword, const UserRights& rights);
    // Writes name and rights, and the password too when one is given.
    CoreOutcome<> update(UserKey key, const QString& name, const UserRights& rights,
                         const std::optional<QString>& storedPassword);
    // Sets the password; Null for none.
    CoreOutcome<> setPassword(UserKey key, const Variant& storedPassword);
    // A user is written and deleted by the key it was read with, never by its name: one deleted and added again
    // under the same name since is another user, under a key never given before. The user as a write finds it again
    // (CheckedWrite).
    static ReadRow readRow(UserKey key);
    // Deletes the user; succeeds also when it is gone already.
    CoreOutcome<> remove(UserKey key);

private:
    std::optional<UserRecord> readNamed(const QString& columns, const QString& name);
    bool runErasingOld(const QString& sql, const QList<Variant>& params);
};
