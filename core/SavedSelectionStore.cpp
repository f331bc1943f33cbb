#include "core/SavedSelectionStore.h"

QString SavedSelectionStore::namesListTag() {
    return QStringLiteral("#SELECT Selectie FROM tblSelecties#");
}

std::optional<bool> SavedSelectionStore::exists(const QString& name) {
    const QueryRows rows =
        readRows(QStringLiteral("SELECT count(Selectie) AS Aantal FROM tblSelecties WHERE Selectie = ?"), {name}, 1);
    if (!rows.ok)
        return std::nullopt;
    return storedKey(rows.value(0, QStringLiteral("Aantal"))) != 0;
}

std::optional<SavedSelectionRecord> SavedSelectionStore::read(const QString& name) {
    return readOne<SavedSelectionRecord>(QStringLiteral("SELECT * FROM tblSelecties WHERE Selectie = ?"), {name});
}

bool SavedSelectionStore::add(SavedSelectionKey key, const QString& name, const QString& conditions,
                              const QString& lines) {
    return run(QStringLiteral("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser) "
                              "VALUES(?,?,?,?)"),
               {Variant(key.value), name, conditions, lines});
}

bool SavedSelectionStore::remove(const QString& name) {
    return run(QStringLiteral("DELETE FROM tblSelecties WHERE Selectie = ?"), {name});
}
