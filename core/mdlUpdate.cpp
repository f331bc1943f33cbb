/*
 * Brings the address book up to the current schema and adds any missing indexes. It also offers
 * table and column lookups, column additions and an appended log file. Functions without a
 * connection argument reach the main connection through g_clsConnection, or open a connection of
 * their own on its file path; the others work on the connection they are given. Table and field
 * names that go into SQL text must pass isQuotable and are wrapped in square brackets. A name that
 * fails makes a lookup answer false and an addition do nothing, though the addition is still
 * logged.
 */
#include "core/mdlUpdate.h"

#include "core/Globals.h"
#include "core/SchemaIndexes.h"
#include "core/SchemaUpgrade.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

QString g_sDbVersie;

namespace {

// Names from callers (an administrator's extra field, a computer name) go into DDL quoted; a name that cannot
// be quoted is refused.
bool isQuotable(const QString& name) {
    // quoted() wraps the name in brackets, so a bracket inside it would end the quoted name early:
    // "a]b" would become "[a]b]". An empty name would become "[]".
    if (name.isEmpty() || name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('[')))
        return false;
    // Control characters such as tabs and line breaks are refused as well.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString quoted(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString mainDatabasePath() {
    // An empty path when there is no main connection object.
    return g_clsConnection ? DataSourceOf(g_clsConnection->ConnectionString) : QString();
}

bool hasColumn(Connection& db, const QString& table, const QString& field) {
    if (!isQuotable(table))
        return false;
    // The statement is only prepared, and its column names are read from it without stepping
    // through rows.
    Statement s = db.prepare(QStringLiteral("SELECT * FROM ") + quoted(table));
    // A failed prepare, for example on a missing table, answers false.
    if (!s)
        return false;
    // Both sides are upper-cased, so "naam" matches a column "Naam".
    const QString wanted = field.toUpper();
    for (int i = 0; i < s.columnCount(); ++i) {
        if (s.columnName(i).toUpper() == wanted)
            return true;
    }
    return false;
}

void logAdded(const QString& table, const QString& field, bool present) {
    WriteLog(QStringLiteral("Veld ") + field + QStringLiteral(" in tabel ") + table +
                 (present ? QStringLiteral(" is succesvol aangemaakt of bestaat al.")
                          : QStringLiteral(" is NIET aangemaakt.")),
             QLatin1String(kUpdateLogFile));
}

bool fieldExistsIn(const QString& databasePath, const QString& table, const QString& field) {
    // A file that cannot be opened answers false, the same as a missing column.
    Connection own;
    return own.open(databasePath) && hasColumn(own, table, field);
}

} // namespace

CoreOutcome<bool> UpdateDatabase() {
    // No main connection gives false without a notice.
    if (!g_clsConnection || !g_clsConnection->Connection())
        return {false};
    return UpdateDatabase(*g_clsConnection->Connection());
}

CoreOutcome<bool> UpdateDatabase(Connection& db) {
    // Both Current and Upgraded go on to add missing indexes. The result of AddMissingIndexes does
    // not change the answer.
    switch (SchemaUpgrade(db).run()) {
    case SchemaUpgrade::Outcome::Current:
    case SchemaUpgrade::Outcome::Upgraded:
        AddMissingIndexes(db);
        return {true};
    case SchemaUpgrade::Outcome::Newer:
        return {false, {MeldingNotice(g_sMsgAdresboekNieuwereVersie, Vb::Critical)}};
    case SchemaUpgrade::Outcome::Failed:
        return {false, {MeldingNotice(g_sMsgUpdateNietVoltooid, Vb::Critical)}};
    }
    // Reached only for an outcome outside the four listed cases.
    return {false};
}

bool TableExists(const QString& table) {
    return g_clsConnection && g_clsConnection->Connection() && TableExists(*g_clsConnection->Connection(), table);
}

// Views count as tables too, and the name is compared without regard to case. A name that
// isQuotable refuses answers false, even though it is bound as a parameter.
bool TableExists(Connection& db, const QString& table) {
    // Asked of the schema, so that a missing table is an answer and not a logged failure.
    return isQuotable(table) &&
           db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND name=? "
                                    "COLLATE NOCASE"),
                     {table})
                   .toLong() > 0;
}

bool FieldExists(const QString& table, const QString& field, const QString& connectionString) {
    // An empty connection string means the main connection's file.
    const QString path = connectionString.isEmpty() ? mainDatabasePath() : DataSourceOf(connectionString);
    return fieldExistsIn(path, table, field);
}

bool FieldExists(Connection& db, const QString& table, const QString& field) {
    return hasColumn(db, table, field);
}

bool AddField(const QString& table, const QString& field, const QString& type) {
    // On the program's own connection: a connection of its own would wait for a transaction the program holds.
    if (Connection* db = g_clsConnection ? g_clsConnection->Connection() : nullptr; db && db->isOpen())
        return AddField(*db, table, field, type);
    // Reached when there is no main connection or it is not open: a connection of its own is
    // opened on the main file's path.
    return AddField(mainDatabasePath(), table, field, type);
}

bool AddField(Connection& db, const QString& table, const QString& field, const QString& type) {
    // The column is checked again after the ALTER, so the answer reflects the schema and not the
    // result of execute. The type goes in unquoted: ("tblX", "Memo", "TEXT") gives ALTER TABLE
    // [tblX] ADD [Memo] TEXT.
    bool present = hasColumn(db, table, field);
    if (!present && isQuotable(table) && isQuotable(field)) {
        db.execute(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(quoted(table), quoted(field), type));
        present = hasColumn(db, table, field);
    }
    // Logged whether or not the column is there, including when a name was refused.
    logAdded(table, field, present);
    return present;
}

bool AddField(const QString& databasePath, const QString& table, const QString& field, const QString& type) {
    Connection own;
    if (!own.open(databasePath)) {
        // A file that cannot be opened is logged as "NIET aangemaakt".
        logAdded(table, field, false);
        return false;
    }
    return AddField(own, table, field, type);
}

QString LogFolder() {
    const QFileInfo program(g_sAppPad);
    // The program folder is used only when it is set, is a directory and is writable; otherwise
    // the user folder is used.
    return !g_sAppPad.isEmpty() && program.isDir() && program.isWritable() ? g_sAppPad : g_sUserPad;
}

void WriteLog(const QString& text, const QString& fileName) {
    QFile file(LogFolder() + fileName);
    // An append that cannot open the file loses the line without any report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The stamp is day-month-year with a two-digit year and a 24-hour time. Each line ends with a
    // carriage return and line feed and is written as UTF-8.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy HH:mm:ss"));
    file.write((stamp + QStringLiteral(" - ") + text + QStringLiteral("\r\n")).toUtf8());
}
