/*
 * Reads and writes tblSelecties, with every value bound, and rebuilds a saved selection's criteria
 * from its two CR LF texts. A selection is found by name with exists or read, then changed or
 * deleted by the key read with it. replace uses the connection's change count to tell whether that
 * row was still stored.
 */
#include "core/SavedSelectionStore.h"

#include "platform/db/Connection.h"

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// The lines of a saved text, each ended by CR LF; none when the text is empty or its last line does not end.
std::optional<QStringList> endedLines(const QString& text) {
    if (!text.endsWith(kLineEnd))
        return std::nullopt;
    // Example: "a\r\nb\r\n" splits into "a", "b" and a trailing empty part, which is dropped,
    // leaving two lines.
    QStringList lines = text.split(kLineEnd);
    lines.removeLast();
    return lines;
}
} // namespace

std::optional<QList<SelectionQuery::Criterion>> SavedSelectionRecord::criteria() const {
    const std::optional<QStringList> conditionLines = endedLines(conditions());
    const std::optional<QStringList> userLines = endedLines(lines());
    // The i-th condition belongs to the i-th user line, so differing counts make the pair
    // unreadable.
    if (!conditionLines || !userLines || conditionLines->size() != userLines->size())
        return std::nullopt;
    QList<SelectionQuery::Criterion> criteria;
    for (qsizetype i = 0; i < conditionLines->size(); ++i) {
        const QString& condition = conditionLines->at(i);
        const QString& line = userLines->at(i);
        // One blank condition makes the whole set none instead of being skipped.
        if (condition.trimmed().isEmpty())
            return std::nullopt;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Splits at the first TAB only. Example: "Plaats = X\tEN" gives the line "Plaats = X" and
        // the connective "EN".
        criteria.append({condition, tab < 0 ? line : line.left(tab), tab < 0 ? QString() : line.mid(tab + 1)});
    }
    return criteria;
}

SavedSelectionKey SavedSelectionRecord::key() const {
    return SavedSelectionKey{storedKey(value(QStringLiteral("SelectieID")))};
}

QString SavedSelectionStore::namesListTag() {
    return QStringLiteral("#SELECT Selectie FROM tblSelecties#");
}

CoreOutcome<std::optional<bool>> SavedSelectionStore::exists(const QString& name) {
    const QueryRows rows =
        readRows(QStringLiteral("SELECT count(Selectie) AS Aantal FROM tblSelecties WHERE Selectie = ?"), {name}, 1);
    if (!rows.ok)
        return outcome(std::optional<bool>());
    // Any non-zero count reads as true, also when a name is saved twice.
    return outcome(std::optional<bool>(storedKey(rows.value(0, QStringLiteral("Aantal"))) != 0));
}

CoreOutcome<std::optional<SavedSelectionRecord>> SavedSelectionStore::read(const QString& name) {
    return outcome(
        readOne<SavedSelectionRecord>(QStringLiteral("SELECT * FROM tblSelecties WHERE Selectie = ?"), {name}));
}

CoreOutcome<> SavedSelectionStore::add(SavedSelectionKey key, const QString& name, const QString& conditions,
                                       const QString& lines) {
    // The key comes from the caller, not from the database.
    return outcome(run(QStringLiteral("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser) "
                                      "VALUES(?,?,?,?)"),
                       {Variant(key.value), name, conditions, lines}));
}

ReadRow SavedSelectionStore::readRow(SavedSelectionKey key, std::optional<qint64> mark) {
    return {QStringLiteral("tblSelecties"), QStringLiteral("SelectieID"), key.value, mark};
}

CoreOutcome<bool> SavedSelectionStore::replace(SavedSelectionKey key, const QString& conditions, const QString& lines) {
    const bool ran = run(QStringLiteral("UPDATE tblSelecties SET lvSelecties=?, lvSelectiesUser=? WHERE SelectieID=?"),
                         {conditions, lines, Variant(key.value)});
    // changes() counts the rows this UPDATE touched: zero means the row of that key was deleted
    // since it was read, so the result is false.
    return outcome(ran && m_connection.changes() > 0);
}

CoreOutcome<> SavedSelectionStore::remove(SavedSelectionKey key) {
    // A DELETE that matches no row still runs without error, so a selection already gone counts as
    // deleted.
    return outcome(run(QStringLiteral("DELETE FROM tblSelecties WHERE SelectieID=?"), {Variant(key.value)}));
}
