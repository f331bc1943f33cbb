#pragma once

#include "core/AddressStore.h"
#include "core/StoredRecord.h"
#include "core/TableStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Connection;

// The key of an action (BijzondereDagenID), by which the address card, its list of actions and the reminder window
// know it.
struct ActionKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const ActionKey&) const = default;
};

// The number of an action's row (DagID), by which the action list knows it: every row has one, also a row written
// without an action key.
struct ActionRowKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const ActionRowKey&) const = default;
};

// One action (an appointment, task or yearly event of an address) as stored, with its value as read and as set
// since.
class ActionRecord : public StoredRecord {
public:
    ActionRecord() = default;
    ActionRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    ActionKey key() const;
    ActionRowKey rowKey() const;
    AddressKey address() const;
    QString omschrijving() const { return text(QStringLiteral("Omschrijving")); }
    // The calendar appointment that mirrors it; empty when none does.
    QString entryID() const { return text(QStringLiteral("EntryID")); }
    // The start day and time, end day and time as stored (Null when not given): the calendar's removal reads them.
    Variant datumAgendapunt() const { return value(QStringLiteral("DatumAgendapunt")); }
    Variant starttijd() const { return value(QStringLiteral("Starttijd")); }
    Variant einddatum() const { return value(QStringLiteral("Einddatum")); }
    Variant eindtijd() const { return value(QStringLiteral("Eindtijd")); }
};

// Every read and write of the actions (tblBijzondereDagen) by the windows and the reminder poll: they hand over keys,
// moments and records; the store holds the statements, each value bound.
//
// A due action is one flagged to remind (Herinneren) whose reminder moment (Herinnerdatum) is at or before the moment
// asked about, which is taken to the minute, as the reminder poll runs each minute.
class ActionStore : public TableStore {
public:
    explicit ActionStore(Connection& connection) : TableStore(connection) {}

    // What the action card's navigator binds: every column of the action of that key, the key bound.
    static BoundQuery cardQuery(ActionKey key);
    // The address card's list of the address's actions, the latest first: key, start day and time, end day and time,
    // description.
    static BoundQuery listOfAddress(AddressKey address);
    // The address's rows as its printed record card lists them: every column, in the order the database returns them.
    static BoundQuery cardRowsOfAddress(AddressKey address);
    // The reminder window's list of what is due at the moment: key, subject and end time, the latest start first.
    static BoundQuery dueList(const QDateTime& moment);
    // The action list: every yearly event, or every other action (of that day only when a day is given), with the
    // name and place of its address, the latest start first.
    static BoundQuery actionList(bool yearly, const QDate& day = QDate());

    // The action of that key (of that row); none when there is no such action or the read fails.
    CoreOutcome<std::optional<ActionRecord>> read(ActionKey key);
    CoreOutcome<std::optional<ActionRecord>> read(ActionRowKey row);
    // The action that mirrors that calendar appointment; none when no action does.
    CoreOutcome<std::optional<ActionRecord>> readMirroring(const QString& entryID);
    // The due actions that a calendar appointment mirrors: that one (none when it is not due, mirrors nothing or is
    // gone), or every one due at the moment.
    CoreOutcome<QList<ActionRecord>> mirroredReminder(ActionKey key);
    CoreOutcome<QList<ActionRecord>> mirroredDue(const QDateTime& moment);
    // How many actions are due at the moment; none when the count fails. The reminder poll asks it every minute:
    // its one statement is answered from an index alone.
    CoreOutcome<std::optional<qint64>> dueCount(const QDateTime& moment);
    static BoundQuery dueCountQuery(const QDateTime& moment);

    // The action's reminder switched off (it stays an action), or those of every action due at the moment.
    CoreOutcome<> silence(ActionKey key);
    CoreOutcome<> silenceDue(const QDateTime& moment);
    // The row of that key as a write finds it again (CheckedWrite), with the mark of the book's record of deleted rows
    // taken when it was read.
    static ReadRow readRow(ActionKey key, std::optional<qint64> mark);
    // Deletes the action; true also when it is gone already.
    CoreOutcome<> remove(ActionKey key);
    CoreOutcome<> remove(ActionRowKey row);

    // The column by which the pager of each list above knows its rows: the action's key in the address card's list
    // and the reminder window's, the row's number in the action list, which lists also rows without an action key.
    static QString listKeyColumn();
    static QString actionListKeyColumn();
};
