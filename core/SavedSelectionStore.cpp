#include "core/SavedSelectionStore.h"

QString SavedSelectionStore::namesListTag() {
    return QStringLiteral("#SELECT Selectie FROM tblSelecties#");
}

CoreOutcome<std::optional<bool>> SavedSelectionStore::exists(const QString& name) {
    const QueryRows rows =
        readRows(QStringLiteral("SELECT count(Selectie) AS Aantal FROM tblSelecties WHERE Selectie = ?"), {name}, 1);
    if (!rows.ok)
        return outcome(std::optional<bool>());
    return outcome(std::optional<bool>(storedKey(rows.value(0, QStringLiteral("Aantal"))) != 0));
}

CoreOutcome<std::optional<SavedSelectionRecord>> SavedSelectionStore::read(const QString& name) {
    return outcome(
        readOne<SavedSelectionRecord>(QStringLiteral("SELECT * FROM tblSelecties WHERE Selectie = ?"), {name}));
}

CoreOutcome<> SavedSelectionStore::add(SavedSelectionKey key, const QString& name, const QString& conditions,
                                       const QString& lines) {
    return outcome(run(QStringLiteral("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser) "
                                      "VALUES(?,?,?,?)"),
                       {Variant(key.value), name, conditions, lines}));
}

CoreOutcome<> SavedSelectionStore::remove(const QString& name) {
    return outcome(run(QStringLiteral("DELETE FROM tblSelecties WHERE Selectie = ?"), {name}));
}
