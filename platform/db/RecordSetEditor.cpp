/*
 * Writes record-set changes back to the one table its fields come from, and reads rows back over
 * an SQLite connection. resolveTable runs once on first use and picks the base table, the
 * record-set fields that are its columns, and the primary-key fields. Every insert, update, delete
 * and read calls it first. A row is found by its key values when the record set holds the whole
 * key, otherwise by all its columns, matched against the values as they were read. Updates and
 * deletes must hit exactly one row. convert turns a given value into the form a field's type
 * stores, or reports that it cannot.
 */
#include "platform/db/RecordSetEditor.h"

#include "platform/db/Connection.h"
#include "platform/db/DateText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {

// Wraps an identifier in double quotes and doubles any inner quote, so a"b becomes "a""b".
QString quoted(const QString& name) {
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Only the two wide-character types count as text; for these alone an empty string is kept as a
// value.
bool isText(const Field& f) {
    return f.type == AdoType::VarWChar || f.type == AdoType::LongVarWChar;
}

// Numbers reach the record set as SQL writes them ("12.5") or as the user's locale does ("12,5").
bool parseTypedNumber(const QString& text, double& out) {
    // The C-locale reading is tried first, so '12.5' reads as 12.5 under any locale; the user's
    // locale comes next, where '12,5' may read as 12.5.
    const QString t = text.trimmed();
    bool ok = false;
    out = t.toDouble(&ok);
    if (!ok)
        out = QLocale().toDouble(t, &ok);
    return ok;
}

} // namespace

RecordSetEditor::RecordSetEditor(Connection& connection, const QList<Field>& fields)
    : m_connection(connection), m_fields(fields) {}

bool RecordSetEditor::convert(const Field& field, const Variant& value, Variant& out) {
    // Null, empty, and for non-text fields an empty string all become NULL; a text field keeps the
    // empty string.
    if (value.isNull() || value.isEmpty() || (value.isString() && value.toString().isEmpty() && !isText(field))) {
        out = Variant::null();
        return true;
    }
    if (field.type == AdoType::Date) {
        if (value.isDate()) {
            out = value;
            return true;
        }
        // A string tries the canonical date form first, then Variant's general conversion; an
        // unreadable date returns false.
        QDateTime moment = value.isString() ? parseCanonicalDate(value.toString().trimmed()) : QDateTime();
        if (!moment.isValid())
            moment = value.toDateTime();
        out = Variant(moment);
        return moment.isValid();
    }
    if (field.type == AdoType::Boolean) {
        // A non-numeric string is accepted only as one of these four words, in any case; numeric
        // strings and other values go straight to toBool.
        if (value.isString() && !value.isNumeric()) {
            const QString t = value.toString().trimmed();
            static const QStringList words = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("waar"),
                                              QStringLiteral("onwaar")};
            if (!words.contains(t, Qt::CaseInsensitive))
                return false;
        }
        out = Variant(value.toBool());
        return true;
    }
    if (AdoType::isNumber(field.type)) {
        double number = 0;
        if (value.isNumber() || value.isDate())
            number = value.toDouble();
        else if (!parseTypedNumber(value.toString(), number))
            return false;
        // Currency keeps fractions. A whole-number column accepts 12 or 12.0 but rejects 12.5, and
        // a magnitude of 9.2e18 or more, past what qint64 holds, skips that branch and is stored
        // as a double.
        if (field.type == AdoType::Currency) {
            out = Variant::currency(number);
        } else if (AdoType::isWholeNumber(field.type) && std::fabs(number) < 9.2e18) {
            // A whole-number column takes no decimals: rounded, the stored number would not be the one given.
            if (number != std::trunc(number))
                return false;
            out = Variant(static_cast<qint64>(number));
        } else {
            out = Variant(number);
        }
        return true;
    }
    if (isText(field)) {
        // A non-string value for a text field is stored in its text form.
        out = value.isString() ? value : Variant(value.toString());
        return true;
    }
    // Other field types take the value unchanged.
    out = value;
    return true;
}

// The work runs once; later calls only return whether a table was found.
bool RecordSetEditor::resolveTable(QString& error) {
    if (m_resolved)
        return !m_table.isEmpty();
    m_resolved = true;
    // The first field with a base table decides the table; fields of other tables joined into the
    // record set are not written.
    for (const Field& f : m_fields)
        if (!f.baseTable.isEmpty()) {
            m_table = f.baseTable;
            break;
        }
    if (m_table.isEmpty()) {
        error = QStringLiteral("The record set has no base table to write to");
        return false;
    }
    // m_columns lists these fields in field order; selectList and readInto depend on that order.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).baseTable.compare(m_table, Qt::CaseInsensitive) == 0 && !m_fields.at(i).baseColumn.isEmpty())
            m_columns.push_back(i);

    // The primary key, in its declared order, as far as the record set holds it.
    sqlite3_stmt* s = nullptr;
    // Each table_info row describes one column: result column 1 is its name, and column 5 is its
    // position in the primary key, or 0 when it is not part of the key.
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(quoted(m_table)).toUtf8();
    std::vector<std::pair<int, QString>> primary;
    if (sqlite3_prepare_v2(m_connection.handle(), sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW)
            if (const int pk = sqlite3_column_int(s, 5); pk > 0)
                primary.emplace_back(pk, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
    }
    // sqlite3_finalize accepts the null statement that a failed prepare leaves.
    sqlite3_finalize(s);
    // Sorting by key position puts a composite key in its declared order.
    std::sort(primary.begin(), primary.end());
    for (const auto& [order, column] : primary) {
        int found = -1;
        for (int i : m_columns)
            if (m_fields.at(i).baseColumn.compare(column, Qt::CaseInsensitive) == 0)
                found = i;
        // A key column missing from the record set clears m_keys, so rows are then identified by
        // all their columns.
        if (found < 0) {
            m_keys.clear();
            break;
        }
        m_keys.push_back(found);
    }
    return true;
}

// A field is writable only when it is one of m_columns; the error names the field only when the
// index is in range.
bool RecordSetEditor::isWritable(int field, QString* error) {
    QString message;
    if (!resolveTable(message)) {
        if (error)
            *error = message;
        return false;
    }
    if (std::find(m_columns.begin(), m_columns.end(), field) != m_columns.end())
        return true;
    if (error)
        *error = QStringLiteral("Field %1 is not a column of %2 and cannot be written")
                     .arg(field >= 0 && field < m_fields.size() ? m_fields.at(field).name : QString(), m_table);
    return false;
}

// IS makes the test null-safe: two NULLs compare equal, where = would give NULL and match nothing.
void RecordSetEditor::appendMatch(QString& sql, QList<Variant>& params, int field, const Variant& value) const {
    const Field& f = m_fields.at(field);
    const QString column = quoted(f.baseColumn);
    if (f.type == AdoType::Boolean) {
        // Any non-zero value counts as Yes, whoever wrote it.
        sql += QStringLiteral("(%1 <> 0) IS (? <> 0)").arg(column);
        params.append(value);
    } else if (f.type == AdoType::Date) {
        // A date written without its time still matches its canonical form.
        sql += QStringLiteral("coalesce(datetime(%1), %1) IS coalesce(datetime(?), ?)").arg(column);
        // The value is bound twice, once for datetime(?) and once for the raw form that coalesce
        // falls back to when datetime gives NULL.
        params.append(value);
        params.append(value);
    } else if (isText(f)) {
        // A change of letter case by someone else is a change too.
        sql += QStringLiteral("%1 IS ? COLLATE BINARY").arg(column);
        params.append(value);
    } else {
        sql += QStringLiteral("%1 IS ?").arg(column);
        params.append(value);
    }
}

// originals is indexed by field index. Binary columns are left out, and if no identity column
// remains, no WHERE is added.
void RecordSetEditor::appendRowMatch(QString& sql, QList<Variant>& params, const Variant* originals) const {
    const std::vector<int>& identity = m_keys.empty() ? m_columns : m_keys;
    bool first = true;
    for (int i : identity) {
        if (m_fields.at(i).type == AdoType::LongVarBinary)
            continue;
        sql += first ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        first = false;
        appendMatch(sql, params, i, originals[i]);
    }
}

// The list follows m_columns, so result column c belongs to field m_columns[c].
QString RecordSetEditor::selectList() const {
    QStringList columns;
    for (int i : m_columns)
        columns.append(quoted(m_fields.at(i).baseColumn));
    return columns.join(QLatin1String(", "));
}

// Runs a statement that returns no rows; changed receives the row count SQLite reports for it, and
// a step error text carries the SQL in brackets.
RecordSetEditor::Outcome RecordSetEditor::run(const QString& sql, const QList<Variant>& params, qint64& changed,
                                              QString& error) {
    Statement statement = m_connection.prepareNative(sql, params);
    if (!statement) {
        error = m_connection.lastError();
        return Outcome::Failed;
    }
    sqlite3* db = m_connection.handle();
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        error = QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(db)), sql);
        return Outcome::Failed;
    }
    changed = sqlite3_changes64(db);
    return Outcome::Done;
}

// Only the first result row is read, each result column stored at its field index. No row gives
// RowDeleted and leaves values untouched, and fields outside m_columns are never written.
RecordSetEditor::Outcome RecordSetEditor::readInto(const QString& sql, const QList<Variant>& params, Variant* values,
                                                   QString& error) {
    Statement statement = m_connection.prepareNative(sql, params);
    if (!statement) {
        error = m_connection.lastError();
        return Outcome::Failed;
    }
    sqlite3_stmt* raw = statement.get();
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE)
        return Outcome::RowDeleted;
    if (rc != SQLITE_ROW) {
        error = QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_connection.handle())), sql);
        return Outcome::Failed;
    }
    for (size_t c = 0; c < m_columns.size(); ++c)
        values[m_columns[c]] = FieldInfo::value(raw, int(c), m_fields.at(m_columns[c]));
    return Outcome::Done;
}

// Names the row by its key columns and original values, e.g. The row of Adres with AdresID = 12;
// without keys only the table is named.
QString RecordSetEditor::describeRow(const Variant* originals) const {
    QStringList parts;
    for (int i : m_keys)
        parts.append(QStringLiteral("%1 = %2").arg(m_fields.at(i).baseColumn, originals[i].toString()));
    return parts.isEmpty() ? QStringLiteral("The row of %1").arg(m_table)
                           : QStringLiteral("The row of %1 with %2").arg(m_table, parts.join(QLatin1String(", ")));
}

// A lookup by key alone tells the cases apart: no row with those keys means deleted, while a
// remaining row means its other values changed. Without keys the row counts as changed. scratch
// keeps the caller's arrays untouched, and lookup errors are ignored.
RecordSetEditor::Outcome RecordSetEditor::missingRow(const Variant* originals, const QString& action, QString& error) {
    // Nothing matched: tell a row that is gone from one that someone else changed.
    Outcome outcome = Outcome::RowChanged;
    if (!m_keys.empty()) {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), quoted(m_table));
        QList<Variant> params;
        appendRowMatch(sql, params, originals);
        std::vector<Variant> scratch(size_t(m_fields.size()));
        QString ignored;
        if (readInto(sql, params, scratch.data(), ignored) == Outcome::RowDeleted)
            outcome = Outcome::RowDeleted;
    }
    error = outcome == Outcome::RowDeleted
                ? QStringLiteral("%1 was deleted by another user; it was not %2").arg(describeRow(originals), action)
                : QStringLiteral("%1 was changed by another user since it was read; it was not %2 and the other "
                                 "user's values are kept")
                      .arg(describeRow(originals), action);
    return outcome;
}

// Only empty values are left out, so the table's defaults fill those columns; with nothing to
// write, DEFAULT VALUES inserts a row of defaults.
RecordSetEditor::Outcome RecordSetEditor::insertRow(Variant* values, QString& error) {
    if (!resolveTable(error))
        return Outcome::Failed;
    QStringList columns, marks;
    QList<Variant> params;
    for (int i : m_columns) {
        if (values[i].isEmpty())
            continue;
        columns.append(quoted(m_fields.at(i).baseColumn));
        marks.append(QStringLiteral("?"));
        params.append(values[i]);
    }
    const QString sql = columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(quoted(m_table), columns.join(QLatin1String(", ")),
                                                     marks.join(QLatin1String(", ")));
    qint64 changed = 0;
    if (run(sql, params, changed, error) != Outcome::Done)
        return Outcome::Failed;
    // Read the stored row back by its row id; a table without one is found by the key values set.
    const qint64 rowId = m_connection.lastInsertRowId();
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), quoted(m_table));
    QString ignored;
    // On success values holds what the table stored, defaults and generated keys included.
    if (readInto(select + QStringLiteral(" WHERE rowid = ?"), {Variant(rowId)}, values, ignored) == Outcome::Done)
        return Outcome::Done;
    QString byKey = select;
    QList<Variant> keyParams;
    // The fallback matches the values just written; when no row is found, values stays as given
    // and the insert still counts as done.
    appendRowMatch(byKey, keyParams, values);
    const Outcome read = readInto(byKey, keyParams, values, error);
    return read == Outcome::RowDeleted ? Outcome::Done : read;
}

// Only fields whose value differs from the original are set; with none, nothing runs and the
// result is Done.
RecordSetEditor::Outcome RecordSetEditor::updateRow(const Variant* values, const Variant* originals, QString& error) {
    if (!resolveTable(error))
        return Outcome::Failed;
    QStringList assignments;
    QList<Variant> params;
    std::vector<int> changedFields;
    for (int i : m_columns) {
        if (values[i] == originals[i])
            continue;
        assignments.append(QStringLiteral("%1 = ?").arg(quoted(m_fields.at(i).baseColumn)));
        params.append(values[i]);
        changedFields.push_back(i);
    }
    if (assignments.isEmpty())
        return Outcome::Done;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quoted(m_table), assignments.join(QLatin1String(", ")));
    appendRowMatch(sql, params, originals);
    // With a key, each changed non-key column must still hold its original too, so a concurrent
    // change to that column makes the update hit no row and missingRow reports it. Without a key,
    // appendRowMatch already checks every column.
    if (!m_keys.empty())
        for (int i : changedFields)
            if (std::find(m_keys.begin(), m_keys.end(), i) == m_keys.end()) {
                sql += QStringLiteral(" AND ");
                appendMatch(sql, params, i, originals[i]);
            }
    return runOnOneRow(sql, params, originals, QStringLiteral("saved"), error);
}

// Runs a change meant for exactly the one row the originals describe.
RecordSetEditor::Outcome RecordSetEditor::runOnOneRow(const QString& sql, const QList<Variant>& params,
                                                      const Variant* originals, const QString& action, QString& error) {
    // Zero changed rows goes to missingRow to tell a deleted row from a changed one; more than one
    // is reported as a failure naming the row.
    qint64 changed = 0;
    if (run(sql, params, changed, error) != Outcome::Done)
        return Outcome::Failed;
    if (changed == 0)
        return missingRow(originals, action, error);
    if (changed > 1) {
        error = QStringLiteral("%1 is not unique without a key; nothing was %2").arg(describeRow(originals), action);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

RecordSetEditor::Outcome RecordSetEditor::deleteRow(const Variant* originals, QString& error) {
    if (!resolveTable(error))
        return Outcome::Failed;
    // The WHERE is built from originals, not from any edited values.
    QString sql = QStringLiteral("DELETE FROM %1").arg(quoted(m_table));
    QList<Variant> params;
    appendRowMatch(sql, params, originals);
    // A row someone else changed since it was read is not deleted over their change.
    if (!m_keys.empty())
        for (int i : m_columns)
            if (m_fields.at(i).type != AdoType::LongVarBinary &&
                std::find(m_keys.begin(), m_keys.end(), i) == m_keys.end()) {
                sql += QStringLiteral(" AND ");
                appendMatch(sql, params, i, originals[i]);
            }
    return runOnOneRow(sql, params, originals, QStringLiteral("deleted"), error);
}

// Re-reads the row by its identity into values; LIMIT 1 keeps the read to one row, and no match is
// reported as deleted by another user.
RecordSetEditor::Outcome RecordSetEditor::readRow(Variant* values, const Variant* originals, QString& error) {
    if (!resolveTable(error))
        return Outcome::Failed;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), quoted(m_table));
    QList<Variant> params;
    appendRowMatch(sql, params, originals);
    const Outcome outcome = readInto(sql + QStringLiteral(" LIMIT 1"), params, values, error);
    if (outcome == Outcome::RowDeleted)
        error = QStringLiteral("%1 was deleted by another user").arg(describeRow(originals));
    return outcome;
}
