/*
 * Applies upgrade corrections to tblBijzondereDagen and tblTekst. Each correction first reads
 * every row it needs through readAll into a Rows table addressed by upper-case column name. It
 * then runs its updates or deletes inside inOneTransaction, where a statement that fails makes the
 * change return false and rolls back everything. Rows are found again by their rowid, read as
 * RowKey.
 */
#include "core/UpgradeDataFixes.h"

#include "core/TextHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/Field.h"

#include <QHash>

namespace {

// Column names are looked up case-blind through their upper-cased form. ok is true only when the
// statement ran through to its last row.
struct Rows {
    bool ok = false;
    QHash<QString, int> column; // upper-case name to index
    QList<QList<Variant>> values;

    Variant at(int row, const char* name) const {
        const int i = column.value(QString::fromLatin1(name).toUpper(), -1);
        // An unknown column name gives Null instead of an out-of-range index.
        return i < 0 ? Variant::null() : values.at(row).at(i);
    }
};

// Reads all rows first, so that the updates that follow never disturb a running query.
Rows readAll(Connection& db, const QString& sql) {
    Rows rows;
    Statement s = db.prepare(sql);
    // A statement that cannot be prepared leaves ok false and no rows, so every caller returns
    // without changing anything.
    if (!s)
        return rows;
    const QList<Field> fields = s.fields();
    for (int i = 0; i < fields.size(); ++i)
        rows.column.insert(fields.at(i).name.toUpper(), i);
    Statement::Step step;
    while ((step = s.step()) == Statement::Step::Row) {
        QList<Variant> row;
        for (int i = 0; i < fields.size(); ++i)
            row.append(s.value(i, fields.at(i)));
        rows.values.append(row);
    }
    // A step that ends in anything but Done marks the read as failed, even though the rows before
    // it were kept.
    rows.ok = step == Statement::Step::Done;
    return rows;
}

// Runs the changes as one transaction: all rows or none.
template <typename Change> void inOneTransaction(Connection& db, Change change) {
    // When no transaction can be started, the change never runs.
    if (!db.beginTransaction())
        return;
    if (change())
        db.commit();
    else
        db.rollback();
}

// A time of day as the database keeps it, without seconds.
Variant hoursAndMinutes(const Variant& value) {
    const QDateTime moment = value.toDateTime();
    // A value that is no date, Null included, passes through unchanged.
    if (!value.isDate() || !moment.isValid())
        return value;
    const QTime time = moment.time();
    // The time is moved onto timeOnlyDay and written as canonical date text without seconds: for
    // example, 14:37:52 becomes 14:37 on that day.
    return Variant(canonicalDateText(QDateTime(timeOnlyDay(), QTime(time.hour(), time.minute()))));
}

} // namespace

namespace UpgradeDataFixes {

void numberActionsWithoutKey(Connection& db) {
    const Rows rows =
        readAll(db, QStringLiteral("select rowid AS RowKey, DatumAgendapunt from tblBijzondereDagen where "
                                   "BijzondereDagenID Is Null"));
    // With no rows to number, neither the MAX query nor a transaction runs.
    if (!rows.ok || rows.values.isEmpty())
        return;
    // After the highest number of this prefix, so that a second run never hands out a number twice.
    const Variant highest = db.scalar(QStringLiteral("select Max(BijzondereDagenID) from tblBijzondereDagen where "
                                                     "BijzondereDagenID between 100000001 and 109999999"));
    // With no key in the range yet, MAX gives no number and numbering starts at 100000001. If
    // 100000007 is the highest, the first new key is 100000008.
    qint64 next = (highest.isNumber() ? highest.toLong() : 100000000) + 1;
    inOneTransaction(db, [&] {
        for (int i = 0; i < rows.values.size(); ++i) {
            const Variant date = rows.at(i, "DatumAgendapunt");
            const Variant week = date.isDate() ? Variant(WeekNummer(date.toDateTime().date())) : Variant::null();
            // A row without a valid date gets only its key; its Week is left as it was.
            const QString sql =
                date.isDate()
                    ? QStringLiteral("UPDATE tblBijzondereDagen SET BijzondereDagenID=?, Week=? WHERE rowid=?")
                    : QStringLiteral("UPDATE tblBijzondereDagen SET BijzondereDagenID=? WHERE rowid=?");
            const QList<Variant> params = date.isDate() ? QList<Variant>{Variant(next), week, rows.at(i, "RowKey")}
                                                        : QList<Variant>{Variant(next), rows.at(i, "RowKey")};
            if (!db.execute(sql, params))
                return false;
            // Advances only after a successful update. Any failure returns false, which rolls back
            // every number handed out in this run.
            ++next;
        }
        return true;
    });
}

void deriveActionDates(Connection& db) {
    const Rows rows =
        readAll(db, QStringLiteral("select rowid AS RowKey, DatumAgendapunt, Einddatum, Starttijd, Eindtijd from "
                                   "tblBijzondereDagen"));
    if (!rows.ok)
        return;
    inOneTransaction(db, [&] {
        for (int i = 0; i < rows.values.size(); ++i) {
            const Variant date = rows.at(i, "DatumAgendapunt");
            // Rows without a valid date are left untouched, their times included.
            if (!date.isDate())
                continue;
            const QDate day = date.toDateTime().date();
            const Variant end = rows.at(i, "Einddatum");
            const Variant start = rows.at(i, "Starttijd");
            const Variant stop = rows.at(i, "Eindtijd");
            if (!db.execute(QStringLiteral("UPDATE tblBijzondereDagen SET Einddatum=?, Week=?, MaandNummer=?, "
                                           "Jaar=?, Dag=?, Starttijd=?, Eindtijd=? WHERE rowid=?"),
                            {end.isNull() ? date : end, Variant(WeekNummer(day)), Variant(day.month()),
                             Variant(day.year()), Variant(day.day()), hoursAndMinutes(start), hoursAndMinutes(stop),
                             rows.at(i, "RowKey")}))
                return false;
        }
        return true;
    });
}

// The subquery picks the texts that occur more than once as the database compares them. Sorting by
// text, then by its binary form, then by ID_Taal puts exact equals side by side, the lowest id
// first.
void removeDuplicateTexts(Connection& db) {
    // Equal texts that differ in case are different texts; among exact equals the lowest id comes first.
    const Rows rows = readAll(
        db, QStringLiteral("SELECT tblTekst.rowid AS RowKey, tblTekst.ID_Taal, tblTekst.Standaard From tblTekst WHERE "
                           "(((tblTekst.Standaard) In (SELECT [Standaard] FROM [tblTekst] As Tmp GROUP BY [Standaard] "
                           "HAVING Count(*)>1 ))) ORDER BY tblTekst.Standaard, tblTekst.Standaard COLLATE BINARY, "
                           "tblTekst.ID_Taal"));
    if (!rows.ok)
        return;
    inOneTransaction(db, [&] {
        QString reference;
        bool haveReference = false;
        for (int i = 0; i < rows.values.size(); ++i) {
            const QString text = rows.at(i, "Standaard").toString();
            // Only a row exactly equal to the current reference, case included, is deleted. For
            // example, rows 3 and 5 of "Ja": 3 becomes the reference and 5 is deleted. A following
            // "ja" differs, so it becomes the new reference and is kept.
            if (haveReference && text == reference) {
                if (!db.execute(QStringLiteral("DELETE FROM tblTekst WHERE rowid=?"), {rows.at(i, "RowKey")}))
                    return false;
                continue;
            }
            reference = text;
            haveReference = true;
        }
        return true;
    });
}

} // namespace UpgradeDataFixes
