/*
 * Reads and writes a workstation's two field-layout lists in tblVeldindeling, one row per computer
 * name, through TableStore's query, error and outcome helpers.
 */
#include "core/FieldLayoutStore.h"

#include "platform/db/Connection.h"

CoreOutcome<std::optional<FieldLayout>> FieldLayoutStore::read(const QString& computer) {
    const QueryRows rows = readRows(QStringLiteral("SELECT VeldindelingAdresboek, VeldindelingHoofdvenster FROM "
                                                   "tblVeldindeling WHERE Computernaam=?"),
                                    {Variant(computer)}, 1);
    if (!rows.ok)
        return outcome(std::optional<FieldLayout>());
    // A missing row gives an empty layout rather than none, so only a failed read reads as none.
    if (rows.rows.isEmpty())
        return outcome(std::optional<FieldLayout>(FieldLayout{}));
    return outcome(std::optional<FieldLayout>(
        FieldLayout{rows.rows.first().at(0).toString(), rows.rows.first().at(1).toString()}));
}

CoreOutcome<> FieldLayoutStore::save(const QString& computer, const FieldLayout& layout) {
    clearError();
    if (!m_connection.beginTransaction())
        return outcome(fail(m_connection.errorNumber(), m_connection.lastError()));
    const Variant available(layout.available);
    const Variant visible(layout.visible);
    bool ok = run(QStringLiteral("UPDATE tblVeldindeling SET VeldindelingAdresboek=?,VeldindelingHoofdvenster=? "
                                 "WHERE Computernaam=?"),
                  {available, visible, Variant(computer)});
    // An update that changed no row means the workstation has none yet, so the row is inserted
    // instead. changes() must be read straight after the update for this to hold.
    if (ok && m_connection.changes() == 0)
        ok = run(QStringLiteral("INSERT INTO tblVeldindeling(Computernaam,VeldindelingAdresboek,"
                                "VeldindelingHoofdvenster)VALUES(?,?,?)"),
                 {Variant(computer), available, visible});
    if (ok && !m_connection.commit())
        ok = fail(m_connection.errorNumber(), m_connection.lastError());
    // Any failed step, the commit included, rolls the transaction back, so an update or insert
    // never survives on its own.
    if (!ok)
        m_connection.rollback();
    return outcome(ok);
}
