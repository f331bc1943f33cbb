/*
 * Reads and writes the shared settings as Item/Waarde rows of tblSystem, caching what was read in
 * a hash keyed on the lower-cased item, so value and readValue find an item whatever its case.
 * Writing updates each item and inserts the ones that are missing, all in one transaction.
 */
#include "core/SystemItems.h"

#include "platform/db/Connection.h"

QString SystemItems::labelLayoutItem() {
    return QStringLiteral("Etiketindeling");
}

CoreOutcome<> SystemItems::read(const QStringList& items) {
    // Clears the cache first, so an item left out of this read gives Null afterwards even if an
    // earlier read had it.
    m_values.clear();
    QString placeholders;
    QList<Variant> params;
    for (const QString& item : items) {
        // One bound placeholder per item: for example, three items give IN (?,?,?). No item text
        // ever enters the SQL.
        placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << Variant(item);
    }
    const QueryRows rows =
        readRows(QStringLiteral("SELECT Item, Waarde FROM tblSystem WHERE Item IN (%1)").arg(placeholders), params, -1);
    for (const QList<Variant>& row : rows.rows)
        m_values.insert(row.at(0).toString().toLower(), row.at(1));
    return outcome(rows.ok);
}

Variant SystemItems::value(const QString& item) const {
    return m_values.value(item.toLower(), Variant::null());
}

CoreOutcome<Variant> SystemItems::readValue(const QString& item) {
    // Carries over the read's failure. On failure the value stays an empty Variant; an item
    // without a row gives Null.
    CoreOutcome<Variant> read{Variant(), {}, this->read({item}).failure};
    if (!read.failed())
        read.value = value(item);
    return read;
}

CoreOutcome<> SystemItems::write(const QList<QPair<QString, Variant>>& items) {
    clearError();
    if (!m_connection.beginTransaction()) {
        fail(m_connection.errorNumber(), m_connection.lastError());
        return outcome(false);
    }
    bool ok = true;
    for (const auto& [item, value] : items) {
        ok = run(QStringLiteral("UPDATE tblSystem SET Waarde=? WHERE Item=?"), {value, Variant(item)});
        // An UPDATE that touched no row means the item has no row yet, so it is inserted instead.
        if (ok && m_connection.changes() == 0)
            ok = run(QStringLiteral("INSERT INTO tblSystem(Item,Waarde)VALUES(?,?)"), {Variant(item), value});
        // The first failing statement stops the loop, and the rollback below undoes every item
        // written before it.
        if (!ok)
            break;
    }
    if (ok && !m_connection.commit())
        ok = fail(m_connection.errorNumber(), m_connection.lastError());
    if (!ok)
        m_connection.rollback();
    return outcome(ok);
}
