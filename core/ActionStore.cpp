/*
 * Builds the statements for the actions table and runs those that read or change rows. Static
 * functions return a BoundQuery for the windows' navigators and lists. Member functions run their
 * statement through the inherited readOne, readAll, readRows or run and wrap the result with
 * outcome. Each value is bound to a "?" placeholder in the order the placeholders appear. One due
 * condition is shared by the reminder list, its count, the mirrored reminders and silencing, each
 * bound to the same minute-truncated moment, so they agree on which actions are due.
 */
#include "core/ActionStore.h"

namespace {
// Reminders are due by the minute: the poll runs once a minute, and what falls due within it is due at its start.
Variant minuteOf(const QDateTime& moment) {
    const QTime time = moment.time();
    // Seconds and milliseconds are dropped: 10:15:42 compares as 10:15:00, so a reminder set for
    // 10:15:00 is due from every moment of that minute onward.
    return Variant(QDateTime(moment.date(), QTime(time.hour(), time.minute())));
}

// Flagged, and its reminder's moment reached; a function, so that callers initialised before this file may use it.
QString due() {
    // The one placeholder takes minuteOf's value; Herinneren must be exactly -1, so Null or 0 is
    // never due.
    return QStringLiteral("Herinneren=-1 AND Herinnerdatum <= ?");
}
} // namespace

ActionKey ActionRecord::key() const {
    return ActionKey{storedKey(value(QStringLiteral("BijzondereDagenID")))};
}

ActionRowKey ActionRecord::rowKey() const {
    return ActionRowKey{storedKey(value(QStringLiteral("DagID")))};
}

AddressKey ActionRecord::address() const {
    return AddressKey{storedKey(value(QStringLiteral("AdresID")))};
}

BoundQuery ActionStore::cardQuery(ActionKey key) {
    return {QStringLiteral("SELECT * FROM tblBijzondereDagen WHERE BijzondereDagenID=?"), {Variant(key.value)}};
}

BoundQuery ActionStore::cardRowsOfAddress(AddressKey address) {
    return {QStringLiteral("SELECT * FROM tblBijzondereDagen WHERE AdresID=?"), {Variant(address.value)}};
}

BoundQuery ActionStore::listOfAddress(AddressKey address) {
    return {QStringLiteral("SELECT tblBijzondereDagen.BijzondereDagenID, tblBijzondereDagen.DatumAgendapunt AS "
                           "Startdatum, tblBijzondereDagen.Starttijd AS Starttijd, tblBijzondereDagen.Einddatum, "
                           "tblBijzondereDagen.Eindtijd AS Eindtijd, tblBijzondereDagen.Omschrijving From "
                           "tblBijzondereDagen WHERE AdresID=?  ORDER BY tblBijzondereDagen.DatumAgendapunt DESC, "
                           "tblBijzondereDagen.Starttijd"),
            {Variant(address.value)}};
}

BoundQuery ActionStore::dueList(const QDateTime& moment) {
    return {QStringLiteral("SELECT tblBijzondereDagen.BijzondereDagenID, tblBijzondereDagen.Omschrijving AS "
                           "Onderwerp, tblBijzondereDagen.Eindtijd AS Eindtijd From tblBijzondereDagen WHERE ") +
                due() +
                QStringLiteral("  ORDER BY tblBijzondereDagen.DatumAgendapunt DESC, tblBijzondereDagen.Eindtijd"),
            {minuteOf(moment)}};
}

BoundQuery ActionStore::actionList(bool yearly, const QDate& day) {
    BoundQuery query{
        QStringLiteral("SELECT tblBijzondereDagen.DagID, tblBijzondereDagen.DatumAgendapunt AS Startdatum, "
                       "tblBijzondereDagen.Starttijd AS Starttijd, tblBijzondereDagen.Einddatum, "
                       "tblBijzondereDagen.Eindtijd AS Eindtijd, tblAdres.Adresnaam, tblAdres.Plaats, "
                       "tblBijzondereDagen.Omschrijving FROM tblBijzondereDagen LEFT JOIN tblAdres ON "
                       "tblBijzondereDagen.AdresID = tblAdres.AdresID "),
        {}};
    // Yearly events need no parameter; for other actions a Null YearlyEvent also counts as not
    // yearly.
    if (yearly) {
        query.sql += QStringLiteral("WHERE YearlyEvent=-1");
    } else {
        query.sql += QStringLiteral("WHERE (YearlyEvent Is Null OR YearlyEvent=0)");
        // The day's parameter is added only together with its placeholder, so the two counts stay
        // equal; an invalid date lists every action that is not yearly.
        if (day.isValid()) {
            query.sql += QStringLiteral(" AND tblBijzondereDagen.DatumAgendapunt =?");
            query.params.append(Variant(day));
        }
    }
    // The ordering goes last, after whichever filter was chosen.
    query.sql += QStringLiteral(" ORDER BY tblBijzondereDagen.DatumAgendapunt DESC, tblBijzondereDagen.Starttijd");
    return query;
}

CoreOutcome<std::optional<ActionRecord>> ActionStore::read(ActionKey key) {
    return outcome(readOne<ActionRecord>(QStringLiteral("SELECT * FROM tblBijzondereDagen WHERE BijzondereDagenID=?"),
                                         {Variant(key.value)}));
}

CoreOutcome<std::optional<ActionRecord>> ActionStore::read(ActionRowKey row) {
    return outcome(
        readOne<ActionRecord>(QStringLiteral("SELECT * FROM tblBijzondereDagen WHERE DagID=?"), {Variant(row.value)}));
}

CoreOutcome<std::optional<ActionRecord>> ActionStore::readMirroring(const QString& entryID) {
    return outcome(
        readOne<ActionRecord>(QStringLiteral("SELECT * FROM tblBijzondereDagen WHERE EntryID=?"), {Variant(entryID)}));
}

CoreOutcome<QList<ActionRecord>> ActionStore::mirroredReminder(ActionKey key) {
    // Only rows with an EntryID count as mirrored, so a key without one gives an empty list.
    return outcome(
        readAll<ActionRecord>(QStringLiteral("SELECT * FROM tblBijzondereDagen WHERE Not EntryID Is Null AND "
                                             "BijzondereDagenID=?"),
                              {Variant(key.value)}));
}

CoreOutcome<QList<ActionRecord>> ActionStore::mirroredDue(const QDateTime& moment) {
    // The same due condition as the count, narrowed to rows with an EntryID.
    return outcome(readAll<ActionRecord>(
        QStringLiteral("SELECT * FROM tblBijzondereDagen WHERE Not EntryID Is Null AND ") + due(), {minuteOf(moment)}));
}

BoundQuery ActionStore::dueCountQuery(const QDateTime& moment) {
    return {QStringLiteral("SELECT count(BijzondereDagenID) AS Aantal From tblBijzondereDagen WHERE ") + due(),
            {minuteOf(moment)}};
}

CoreOutcome<std::optional<qint64>> ActionStore::dueCount(const QDateTime& moment) {
    const BoundQuery query = dueCountQuery(moment);
    // The count is read from the one row through its alias Aantal.
    const QueryRows rows = readRows(query.sql, query.params, 1);
    if (!rows.ok)
        return outcome(std::optional<qint64>());
    return outcome(std::optional<qint64>(storedKey(rows.value(0, QStringLiteral("Aantal")))));
}

CoreOutcome<> ActionStore::silence(ActionKey key) {
    // Setting Herinneren to Null takes the row out of the due condition but keeps the action.
    return outcome(run(QStringLiteral("UPDATE tblBijzondereDagen SET Herinneren=Null WHERE BijzondereDagenID=?"),
                       {Variant(key.value)}));
}

CoreOutcome<> ActionStore::silenceDue(const QDateTime& moment) {
    // Bound to the same minute as the count, this silences the rows the due condition selects at
    // that minute.
    return outcome(
        run(QStringLiteral("UPDATE tblBijzondereDagen SET Herinneren=Null WHERE ") + due(), {minuteOf(moment)}));
}

CoreOutcome<> ActionStore::remove(ActionKey key) {
    return outcome(
        run(QStringLiteral("DELETE FROM tblBijzondereDagen WHERE BijzondereDagenID=?"), {Variant(key.value)}));
}

CoreOutcome<> ActionStore::remove(ActionRowKey row) {
    // Deletes by row number, which also reaches rows without an action key.
    return outcome(run(QStringLiteral("DELETE FROM tblBijzondereDagen WHERE DagID=?"), {Variant(row.value)}));
}

ReadRow ActionStore::readRow(ActionKey key, std::optional<qint64> mark) {
    // The table, key column, key value and mark are passed in that order.
    return {QStringLiteral("tblBijzondereDagen"), QStringLiteral("BijzondereDagenID"), key.value, mark};
}

QString ActionStore::listKeyColumn() {
    // Qualified with the table name, as the list statements select it.
    return QStringLiteral("tblBijzondereDagen.BijzondereDagenID");
}

QString ActionStore::actionListKeyColumn() {
    return QStringLiteral("tblBijzondereDagen.DagID");
}
