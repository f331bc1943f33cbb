/*
 * Keeps per-user settings and registry-style values in a SQLite settings file reached through
 * g_sSettingsConn. OpenSettingsDB must run first: it copies the file into the user folder, makes
 * sure the tables exist and sets g_bSettingsDB, which most other calls check before touching the
 * store. Each call opens a Connection of its own, reads through readRows or scalar, and writes
 * inside a transaction that undoneWrite rolls back on failure. Errors come back as notices in the
 * CoreOutcome and are not shown here.
 */
#include "core/mdlSettings.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/clsConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/SettingsStore.h"

QString g_sSettingsDB;
QString g_sSettingsConn;
bool g_bSettingsDB = false;
Variant g_vRegRoot;
Variant g_vRegValue;
QString g_sRegKey;

namespace {
// This is the longest text allowed for the section, the key or the value. fitsTheStore refuses
// anything longer before any write starts.
constexpr int kMaxTextLength = 255;
// This error number goes with refusedAsTooLong's message.
constexpr long kFieldTooSmall = 3163;
// QueryValueEx always returns this code.
constexpr long kNotFound = 2;
// Section and key both match without regard to case, so "General" and "general" name the same row.
const QString kSettingCriteria = QStringLiteral("SectionName=? COLLATE NOCASE AND KeyValue=? COLLATE NOCASE");

bool openSettings(Connection& connection) {
    return connection.open(DataSourceOf(g_sSettingsConn));
}

Notice failedRead(long number, const QString& description) {
    return ErrorNotice(number, description, QStringLiteral("mdlSettings"), QStringLiteral("DLookup_DB"));
}
} // namespace

bool CreateSettingsTables(Connection& connection) {
    return SettingsStore::createTables(connection);
}

bool OpenSettingsDB() {
    // It is cleared first, so a caller never sees the store marked in use while it is being
    // prepared.
    g_bSettingsDB = false;
    bool ok = true;
    const QString userCopy = g_sUserPad + SettingsStore::fileName();
    const QString programCopy = g_sAppPad + SettingsStore::fileName();
    // An existing user copy is never overwritten. The program folder's copy only seeds a user
    // folder that has none.
    if (!FileExists(userCopy) && FileExists(programCopy))
        ok = CopyFileWhole(programCopy, userCopy);
    if (FolderExists(g_sUserPad + QStringLiteral("Sjablonen")) && FolderExists(g_sAppPad + QStringLiteral("Templates")))
        CopyFiles(QStringLiteral("*.dotx"), g_sAppPad + QStringLiteral("Templates"),
                  g_sUserPad + QStringLiteral("Sjablonen"), false);
    g_sSettingsDB = userCopy;
    g_sSettingsConn = ConnectionStringFor(g_sSettingsDB);
    if (FileExists(g_sSettingsDB)) {
        Connection connection;
        // ok is placed last so that the tables are still created on an existing file even when the
        // copy failed. A failed copy still turns the store off.
        ok = openSettings(connection) && CreateSettingsTables(connection) && ok;
    }
    g_bSettingsDB = ok;
    return g_bSettingsDB;
}

CoreOutcome<Variant> DLookup_DB(const QString& field, const QString& table, const QString& criteria,
                                const QList<Variant>& params) {
    // Only the field is bracketed. Table and criteria go in exactly as given, so values belong in
    // params.
    QString sql = QStringLiteral("SELECT [%1] FROM %2").arg(field, table);
    if (!criteria.isEmpty())
        sql += QStringLiteral(" WHERE ") + criteria;
    Connection connection;
    if (!openSettings(connection))
        return {Variant(), {failedRead(connection.errorNumber(), connection.lastError())}};
    const QueryRows rows = readRows(&connection, sql, params, 1);
    if (!rows.ok)
        return {Variant(), {failedRead(rows.errorNumber, rows.error)}};
    // A null result means no row matched. A failed query returns an empty Variant instead, which
    // lets callers tell the two apart.
    return {rows.rows.isEmpty() ? Variant::null() : rows.rows.first().first()};
}

CoreOutcome<Variant> ReadINI_DB(const QString& section, const QString& key, const QString& defaultValue) {
    const CoreOutcome<Variant> read =
        DLookup_DB(QStringLiteral("Values"), QStringLiteral("IniSettings"), kSettingCriteria, {section, key});
    // An empty stored value counts as missing, so an empty value and a null both give the default.
    const QString found = read.value.toString();
    return {found.isEmpty() ? Variant(defaultValue) : Variant(found), read.notices};
}

CoreOutcome<QString> ReadINI(const QString&, const QString& section, const QString& key, const QString& defaultValue) {
    // Callers use what they read without checking it, so a store that is off also gives the default.
    if (!g_bSettingsDB)
        return {defaultValue};
    // ReadINI_DB already puts the default in place, so only the conversion to text is left.
    const CoreOutcome<Variant> read = ReadINI_DB(section, key, defaultValue);
    return {read.value.toString(), read.notices};
}

namespace {
Notice failedWrite(long number, const QString& description) {
    return ErrorNotice(number, description, QStringLiteral("mdlSettings"), QStringLiteral("WriteINI_DB"));
}

// What a write that did not come through tells, its transaction undone.
Notice undoneWrite(Connection& connection) {
    // The number and the message are taken before the rollback, because the rollback could replace
    // them.
    const long number = connection.errorNumber();
    const QString message = connection.lastError();
    connection.rollback();
    return failedWrite(number, message);
}

bool fitsTheStore(const QString& section, const QString& key, const QString& value) {
    return section.size() <= kMaxTextLength && key.size() <= kMaxTextLength && value.size() <= kMaxTextLength;
}

Notice refusedAsTooLong() {
    return failedWrite(kFieldTooSmall, QStringLiteral("The field is too small to accept the amount of data you "
                                                      "attempted to add. Try inserting or pasting less data."));
}

// The rows of one section: key in lower case, its rowid and its value; the first row of a key wins, as a single
// read finds it.
struct StoredValue {
    Variant rowid;
    QString value;
};
QHash<QString, StoredValue> readSection(Connection& connection, const QString& section, bool& ok) {
    QHash<QString, StoredValue> stored;
    const QueryRows rows =
        readRows(&connection,
                 QStringLiteral("SELECT rowid, KeyValue, [Values] FROM IniSettings WHERE SectionName=? "
                                "COLLATE NOCASE ORDER BY rowid"),
                 {section});
    ok = rows.ok;
    for (const QList<Variant>& row : rows.rows) {
        // Keys are lowered both here and at lookup, which matches the NOCASE comparison in the
        // SQL.
        const QString key = row[1].toString().toLower();
        if (!stored.contains(key))
            stored.insert(key, {row[0], row[2].toString()});
    }
    return stored;
}
} // namespace

CoreOutcome<QStringList> ReadINIKeys(const QString& section, const QStringList& keys,
                                     const QStringList& defaultValues) {
    // The defaults come back untouched when the store is off or the read fails. Keys beyond the
    // end of defaultValues are skipped.
    QStringList values = defaultValues;
    if (!g_bSettingsDB)
        return {values};
    Connection connection;
    bool ok = openSettings(connection);
    const QHash<QString, StoredValue> stored =
        ok ? readSection(connection, section, ok) : QHash<QString, StoredValue>();
    if (!ok)
        return {values, {failedRead(connection.errorNumber(), connection.lastError())}};
    for (int i = 0; i < keys.size() && i < values.size(); ++i) {
        const QString found = stored.value(keys[i].toLower()).value;
        if (!found.isEmpty())
            values[i] = found;
    }
    return {values};
}

CoreOutcome<> WriteINIKeys(const QString& section, const QStringList& keys, const QStringList& values) {
    if (!g_bSettingsDB)
        return {false};
    Connection connection;
    bool ok = openSettings(connection);
    const QHash<QString, StoredValue> stored =
        ok ? readSection(connection, section, ok) : QHash<QString, StoredValue>();
    if (!ok)
        return {false, {failedWrite(connection.errorNumber(), connection.lastError())}};
    CoreOutcome<> written;
    bool inTransaction = false;
    for (int i = 0; i < keys.size() && i < values.size(); ++i) {
        const auto it = stored.constFind(keys[i].toLower());
        // An unchanged value skips both the write and the transaction. For example, writing three
        // values that are all stored already starts no transaction and commits nothing.
        if (it != stored.constEnd() && it->value == values[i])
            continue;
        // A value that is too long adds a notice, but the other keys are still written. The
        // transaction then commits while the result is false.
        if (!fitsTheStore(section, keys[i], values[i])) {
            written.notices.append(refusedAsTooLong());
            continue;
        }
        // The transaction starts only at the first real write, so inTransaction tells whether a
        // commit is due.
        if (!inTransaction && !(inTransaction = connection.beginTransaction())) {
            ok = false;
            break;
        }
        // A key the section lacks is inserted. An existing key is updated through the rowid
        // readSection kept, so of duplicate rows only the first one changes.
        ok = it == stored.constEnd()
                 ? connection.execute(
                       QStringLiteral("INSERT INTO IniSettings ([SectionName],[KeyValue],[Values]) VALUES (?,?,?)"),
                       {section, keys[i], values[i]})
                 : connection.execute(QStringLiteral("UPDATE IniSettings SET [Values]=? WHERE rowid=?"),
                                      {values[i], it->rowid});
        if (!ok)
            break;
    }
    // Any failure rolls back the whole transaction, including the writes that succeeded before it.
    if (!ok || (inTransaction && !connection.commit())) {
        written.notices.append(undoneWrite(connection));
        return written;
    }
    written.value = written.notices.isEmpty();
    return written;
}

CoreOutcome<QStringList> ReadINISectionKeys(const QString& section) {
    if (!g_bSettingsDB)
        return {QStringList()};
    Connection connection;
    if (!openSettings(connection))
        return {QStringList(), {failedRead(connection.errorNumber(), connection.lastError())}};
    const QueryRows rows =
        readRows(&connection,
                 QStringLiteral("SELECT KeyValue FROM IniSettings WHERE SectionName=? COLLATE NOCASE ORDER BY rowid"),
                 {section});
    if (!rows.ok)
        return {QStringList(), {failedRead(rows.errorNumber, rows.error)}};
    QStringList keys;
    for (const QList<Variant>& row : rows.rows)
        keys << row[0].toString();
    return {keys};
}

CoreOutcome<> DeleteINIKeys(const QString& section, const QStringList& keys) {
    // An empty key list counts as a failure, not as nothing to do.
    if (!g_bSettingsDB || keys.isEmpty())
        return {false};
    Connection connection;
    // ok guards every step, so the first delete that fails ends the loop and the whole transaction
    // is undone.
    bool ok = openSettings(connection) && connection.beginTransaction();
    for (int i = 0; ok && i < keys.size(); ++i)
        ok =
            connection.execute(QStringLiteral("DELETE FROM IniSettings WHERE ") + kSettingCriteria, {section, keys[i]});
    if (!ok || !connection.commit())
        return {false, {undoneWrite(connection)}};
    return {true};
}

CoreOutcome<bool> WriteINI_DB(const QString& section, const QString& key, const QString& value) {
    // The lengths are checked before any connection is opened, so a refused value costs no
    // database work.
    if (!fitsTheStore(section, key, value))
        return {false, {refusedAsTooLong()}};
    Connection connection;
    if (!openSettings(connection) || !connection.beginTransaction())
        return {false, {failedWrite(connection.errorNumber(), connection.lastError())}};
    const Variant row =
        connection.scalar(QStringLiteral("SELECT rowid FROM IniSettings WHERE ") + kSettingCriteria, {section, key});
    // An empty result is treated as a failed query, and a null one as no matching row. A null
    // leads to an insert; any other rowid leads to an update of that row.
    bool ok = !row.isEmpty();
    if (ok && row.isNull())
        ok = connection.execute(
            QStringLiteral("INSERT INTO IniSettings ([SectionName],[KeyValue],[Values]) VALUES (?,?,?)"),
            {section, key, value});
    else if (ok)
        ok = connection.execute(QStringLiteral("UPDATE IniSettings SET [Values]=? WHERE rowid=?"), {value, row});
    if (!ok || !connection.commit())
        return {false, {undoneWrite(connection)}};
    return {true};
}

CoreOutcome<> WriteINI(const QString&, const QString& section, const QString& key, const QString& value) {
    // The INI file name is ignored. With the store off nothing is written, and the result is false
    // without a notice.
    if (!g_bSettingsDB)
        return {false};
    return WriteINI_DB(section, key, value);
}

CoreOutcome<QString> GetKeyValue_DB(const QString& keyPath, const QString& valueName) {
    if (!g_bSettingsDB)
        return {QString()};
    const CoreOutcome<Variant> found =
        DLookup_DB(QStringLiteral("ValueSetting"), QStringLiteral("RegSettings"),
                   QStringLiteral("ValueName=? COLLATE NOCASE AND KeyName=? COLLATE NOCASE"), {valueName, keyPath});
    return {found.value.toString(), found.notices};
}

CoreOutcome<> QueryValue(const QString& keyPath, const QString& valueName) {
    CoreOutcome<> queried;
    const QString stored = queried.take(GetKeyValue_DB(keyPath, valueName));
    // An empty stored value is treated as absent and leaves g_vRegValue as it was.
    queried.value = !stored.isEmpty();
    if (queried.value)
        g_vRegValue = stored;
    return queried;
}

long QueryValueEx(qint64, const QString&, Variant&) {
    // No registry is consulted: the key, the name and the receiver are all ignored.
    return kNotFound;
}
