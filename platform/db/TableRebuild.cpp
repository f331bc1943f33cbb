/*
 * Changes one column's declared definition in an SQLite table by rebuilding the table, since
 * SQLite offers no ALTER COLUMN. The stored CREATE TABLE text is read and tokenized to find the
 * table name and the column's span, and a copy is created under a free temporary name with only
 * that span replaced. The rows are then copied, the old table dropped and the copy renamed, after
 * which the indexes and triggers, the AUTOINCREMENT counter and the legacy_alter_table setting are
 * put back. The Raw wrapper runs each step as native SQLite SQL on the Connection and records any
 * failure as its last error.
 */
#include "platform/db/TableRebuild.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlTokenizer.h"

#include <QStringList>
#include <functional>
#include <sqlite3.h>

namespace {

using Kind = SqlToken::Kind;

// Statements here are SQLite's own (the stored schema among them), so they bypass the Jet translation.
class Raw {
public:
    // Keeps the raw handle only for sqlite3_errmsg; statements are prepared and run through the
    // Connection.
    explicit Raw(Connection& c) : m_c(c), m_db(c.handle()) {}

    bool exec(const QString& sql) { return m_c.executeNative(sql); }

    // Calls `row` for each row, with the texts of its columns.
    bool query(const QString& sql, const QStringList& params, const std::function<void(const QStringList&)>& row) {
        QList<Variant> bound;
        for (const QString& p : params)
            bound.append(Variant(p));
        Statement statement = m_c.prepareNative(sql, bound);
        if (!statement)
            return false;
        sqlite3_stmt* s = statement.get();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))));
            row(values);
        }
        if (rc != SQLITE_DONE) {
            m_c.setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), sql));
            return false;
        }
        return true;
    }

    // Takes only the first column of the first row; an SQL NULL there becomes an empty, non-null
    // text, so a null result means only that no row came back.
    QString value(const QString& sql, const QStringList& params = {}) {
        QString result;
        query(sql, params, [&](const QStringList& row) {
            if (result.isNull() && !row.isEmpty())
                result = row.first().isNull() ? QStringLiteral("") : row.first();
        });
        return result;
    }

    bool fail(const QString& message) {
        m_c.setLastError(message);
        return false;
    }

private:
    Connection& m_c;
    sqlite3* m_db;
};

// Where, in a stored CREATE TABLE text, the table's name and one column's definition stand.
struct CreateText {
    qsizetype nameStart = -1, nameEnd = -1;
    qsizetype columnStart = -1, columnNameEnd = -1, columnEnd = -1;
};

// Tokenizes with SQLite quoting, since double quotes in stored schema text are names. Before the
// first '(', the last Word or QuotedName that is none of the listed keywords counts as the table
// name, so in "CREATE TABLE main.t (" it is t.
CreateText locate(const QString& createSql, const QString& column) {
    CreateText where;
    const QList<SqlToken> tokens = SqlTokenizer::tokenize(createSql, false);
    int i = 0;
    auto solid = [&](int from) {
        while (from < tokens.size() && !tokens.at(from).isSolid())
            ++from;
        return from;
    };
    int open = -1;
    for (i = solid(0); i < tokens.size(); i = solid(i + 1)) {
        if (tokens.at(i).isSymbol(createSql, '(')) {
            open = i;
            break;
        }
        if (tokens.at(i).kind == Kind::Word || tokens.at(i).kind == Kind::QuotedName) {
            if (!tokens.at(i).isWord(createSql, "CREATE") && !tokens.at(i).isWord(createSql, "TABLE") &&
                !tokens.at(i).isWord(createSql, "TEMP") && !tokens.at(i).isWord(createSql, "TEMPORARY") &&
                !tokens.at(i).isWord(createSql, "IF") && !tokens.at(i).isWord(createSql, "NOT") &&
                !tokens.at(i).isWord(createSql, "EXISTS")) {
                where.nameStart = tokens.at(i).start;
                where.nameEnd = tokens.at(i).start + tokens.at(i).length;
            }
        }
    }
    if (open < 0 || where.nameStart < 0)
        return where;
    // Splits the column list at commas and at the closing parenthesis found at nesting depth 0; a
    // parenthesis inside a type such as VARCHAR(10) raises the depth first, so its comma and its
    // ')' are not taken as separators.
    int depth = 0;
    int elementStart = solid(open + 1);
    int lastSolid = -1;
    for (i = open + 1; i < tokens.size(); ++i) {
        const SqlToken& t = tokens.at(i);
        const bool open2 = t.isSymbol(createSql, '(');
        const bool close = t.isSymbol(createSql, ')');
        if (open2)
            ++depth;
        if ((depth == 0 && t.isSymbol(createSql, ',')) || (close && depth == 0)) {
            // For "CREATE TABLE t (a INTEGER, b TEXT)" and column b, the spans are the name b and
            // the run from b to the end of TEXT; space or comments after the last solid token stay
            // outside the span.
            if (elementStart < i && lastSolid >= elementStart) {
                const SqlToken& first = tokens.at(elementStart);
                if ((first.kind == Kind::Word || first.kind == Kind::QuotedName) &&
                    SqlTokenizer::nameOf(createSql, first).compare(column, Qt::CaseInsensitive) == 0 &&
                    !first.isWord(createSql, "CONSTRAINT") && !first.isWord(createSql, "PRIMARY") &&
                    !first.isWord(createSql, "FOREIGN") && !first.isWord(createSql, "UNIQUE") &&
                    !first.isWord(createSql, "CHECK")) {
                    where.columnStart = first.start;
                    where.columnNameEnd = first.start + first.length;
                    where.columnEnd = tokens.at(lastSolid).start + tokens.at(lastSolid).length;
                    return where;
                }
            }
            if (close)
                break;
            elementStart = solid(i + 1);
            continue;
        }
        if (close)
            --depth;
        if (t.isSolid())
            lastSolid = i;
    }
    return where;
}

} // namespace

namespace TableRebuild {

// Returns false with the connection's last error set when any step fails; the definition is
// everything after the column name, such as "REAL NOT NULL".
bool alterColumn(Connection& connection, const QString& table, const QString& column, const QString& definition) {
    Raw db(connection);
    if (!connection.handle())
        return db.fail(QStringLiteral("The connection is closed"));
    if (definition.trimmed().isEmpty())
        return db.fail(QStringLiteral("ALTER COLUMN %1.%2 names no type").arg(table, column));

    // Matches the table name without regard to case but then uses the stored spelling for every
    // later statement.
    QString name, createSql;
    db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
             {table}, [&](const QStringList& row) {
                 name = row.at(0);
                 createSql = row.at(1);
             });
    if (name.isEmpty())
        return db.fail(QStringLiteral("no such table: %1").arg(table));
    const CreateText where = locate(createSql, column);
    if (where.columnStart < 0)
        return db.fail(QStringLiteral("no such column: %1.%2").arg(name, column));

    // With foreign keys on, dropping the old table would run the ON DELETE actions of the tables that refer to it.
    if (db.value(QStringLiteral("PRAGMA foreign_keys")) == QLatin1String("1")) {
        QStringList referring;
        db.query(QStringLiteral("SELECT m.name FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
                                "WHERE m.type = 'table' AND m.name <> ?1 AND f.\"table\" = ?1 COLLATE NOCASE"),
                 {name}, [&](const QStringList& row) { referring.append(row.first()); });
        if (!referring.isEmpty())
            return db.fail(QStringLiteral("%1 cannot be rebuilt while foreign keys are on: %2 refer to it")
                               .arg(name, referring.join(QStringLiteral(", "))));
    }

    // Appends "_rebuild", then one more underscore each time the name is already in use, by any
    // kind of schema object and without regard to case.
    QString temporary = name + QStringLiteral("_rebuild");
    while (!db.value(QStringLiteral("SELECT name FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"), {temporary})
                .isNull())
        temporary += QLatin1Char('_');
    // Keeps the text from the table name up to the end of the column name, then puts the new
    // definition where the old one stood; for the example above with b to "REAL" it gives CREATE
    // TABLE "t_rebuild" (a INTEGER, b REAL).
    const QString newCreate = createSql.left(where.nameStart) + SqlTokenizer::quoteName(temporary) +
                              createSql.mid(where.nameEnd, where.columnNameEnd - where.nameEnd) + QLatin1Char(' ') +
                              definition.trimmed() + createSql.mid(where.columnEnd);

    // Indexes come before triggers, each kind in creation order; automatic indexes have no SQL
    // text and are left out, because the new CREATE statement makes them again.
    QStringList dependents; // indexes and triggers, which go with the old table
    db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND type IN ('index', 'trigger') "
                            "AND sql IS NOT NULL ORDER BY type = 'trigger', rowid"),
             {name}, [&](const QStringList& row) { dependents.append(row.first()); });
    // Copies only the columns of the old table, by name, so the INSERT below lists the same
    // columns on both sides.
    QStringList columns;
    db.query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {name},
             [&](const QStringList& row) { columns.append(SqlTokenizer::quoteName(row.first())); });
    const bool hasSequence =
        !db.value(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'sqlite_sequence'")).isNull();
    // Read before the DROP, which discards the table's row in sqlite_sequence.
    const QString sequence =
        hasSequence ? db.value(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"), {name}) : QString();
    const QString legacy = db.value(QStringLiteral("PRAGMA legacy_alter_table"));

    const QString quoted = SqlTokenizer::quoteName(name);
    const QString quotedTemporary = SqlTokenizer::quoteName(temporary);
    const QString columnList = columns.join(QLatin1Char(','));
    // The steps run in order and stop at the first failure; deferring foreign keys moves their
    // check to the end of the enclosing transaction.
    bool ok =
        db.exec(QStringLiteral("PRAGMA defer_foreign_keys=ON")) && db.exec(newCreate) &&
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quotedTemporary, columnList, quoted)) &&
        db.exec(QStringLiteral("DROP TABLE %1").arg(quoted)) &&
        // Legacy renaming leaves the references of other tables, views and triggers to the name alone.
        db.exec(QStringLiteral("PRAGMA legacy_alter_table=ON")) &&
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedTemporary, quoted));
    // Runs whether or not the rebuild succeeded, so the connection's setting ends up as it was
    // read.
    db.exec(QStringLiteral("PRAGMA legacy_alter_table=%1").arg(legacy == QLatin1String("1") ? 1 : 0));
    for (int i = 0; ok && i < dependents.size(); ++i)
        ok = db.exec(dependents.at(i));
    // The copy numbers the counter from the rows left; keep the highest number ever handed out.
    const auto noRows = [](const QStringList&) {};
    // Goes through query because exec binds no parameters; noRows ignores the rows, as DELETE and
    // INSERT return none.
    if (ok && !sequence.isNull())
        ok = db.query(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"), {name}, noRows) &&
             db.query(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, CAST(?2 AS INTEGER))"),
                      {name, sequence}, noRows);
    if (!ok)
        return false;
    QString violation;
    // Any row means a broken reference; the first column of the first row names the table whose
    // foreign keys fail.
    if (!db.query(QStringLiteral("PRAGMA foreign_key_check"), {}, [&](const QStringList& row) {
            if (violation.isEmpty())
                violation = row.value(0);
        }))
        return false;
    if (!violation.isEmpty())
        return db.fail(QStringLiteral("Rebuilding %1 breaks the foreign keys of %2").arg(name, violation));
    return true;
}

} // namespace TableRebuild
