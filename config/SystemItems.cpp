/*
 * Reads and writes Item/Waarde rows of tblSystem. read fetches the requested items with one IN
 * query, one placeholder per item, and keeps the results in a hash keyed by the lower-cased item,
 * so value finds an item whatever its case. write updates each item and inserts the ones whose
 * update touched no row, all in one transaction; the database's message after a failure is kept
 * for lastError.
 */
#include "config/SystemItems.h"

#include "core/QueryRows.h"
#include "platform/db/Connection.h"

bool SystemItems::read(Connection& db, const QStringList& items) {
    // Cleared first, so a failed read leaves no values from an earlier one.
    m_values.clear();
    QString placeholders;
    QList<Variant> params;
    for (const QString& item : items) {
        // Example: three items give "?,?,?", bound in the same order as params.
        placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << Variant(item);
    }
    const QueryRows rows = readRows(
        &db, QStringLiteral("SELECT Item, Waarde FROM tblSystem WHERE Item IN (%1)").arg(placeholders), params);
    if (!rows.ok) {
        m_error = rows.error;
        return false;
    }
    for (const QList<Variant>& row : rows.rows)
        m_values.insert(row.at(0).toString().toLower(), row.at(1));
    return true;
}

Variant SystemItems::value(const QString& item) const {
    return m_values.value(item.toLower(), Variant::null());
}

bool SystemItems::write(Connection& db, const QList<QPair<QString, Variant>>& items) {
    if (!db.beginTransaction()) {
        m_error = db.lastError();
        return false;
    }
    for (const auto& [item, value] : items) {
        bool ok = db.execute(QStringLiteral("UPDATE tblSystem SET Waarde=? WHERE Item=?"), {value, Variant(item)});
        // No changed row means the item has no row yet, so it is inserted.
        if (ok && db.changes() == 0)
            ok = db.execute(QStringLiteral("INSERT INTO tblSystem(Item,Waarde)VALUES(?,?)"), {Variant(item), value});
        if (!ok) {
            m_error = db.lastError();
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        m_error = db.lastError();
        // A failed commit is rolled back as well, so no item is left written.
        db.rollback();
        return false;
    }
    return true;
}
