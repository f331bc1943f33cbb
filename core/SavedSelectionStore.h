#pragma once

#include "core/ReadRow.h"
#include "core/SelectionQuery.h"
#include "core/TableStore.h"

#include <optional>

// The key of a saved selection (SelectieID).
struct SavedSelectionKey {
    qint64 value = 0;

    bool isValid() const { return value > 0; }
    bool operator==(const SavedSelectionKey&) const = default;
};

// A selection's criteria saved by name: the conditions in the notation every workstation reads (lvSelecties) and the
// lines the user reads with their connectives (lvSelectiesUser), each line ending in CR LF.
class SavedSelectionRecord : public StoredRecord {
public:
    SavedSelectionRecord() = default;
    SavedSelectionRecord(QList<Field> fields, std::vector<Variant> values) : StoredRecord(fields, std::move(values)) {}

    SavedSelectionKey key() const;
    QString name() const { return text(QStringLiteral("Selectie")); }
    QString conditions() const { return text(QStringLiteral("lvSelecties")); }
    QString lines() const { return text(QStringLiteral("lvSelectiesUser")); }
    // The criteria as saved, each condition with its line and connective (a line without TAB has none). None when
    // the texts are damaged: no criterion, a text whose last line does not end, a line without a condition, or not
    // as many lines as conditions.
    std::optional<QList<SelectionQuery::Criterion>> criteria() const;
};

// Every read and write of the saved selections (tblSelecties) by the selection window: it hands over names and texts;
// the store holds the statements, each value bound.
class SavedSelectionStore : public TableStore {
public:
    explicit SavedSelectionStore(Connection& connection) : TableStore(connection) {}

    // The selection window's drop-down of the saved names, in its Tag notation.
    static QString namesListTag();

    // Whether a selection of that name is saved; none when the read fails.
    CoreOutcome<std::optional<bool>> exists(const QString& name);
    // The selection of that name; none when there is none or the read fails.
    CoreOutcome<std::optional<SavedSelectionRecord>> read(const QString& name);
    CoreOutcome<> add(SavedSelectionKey key, const QString& name, const QString& conditions, const QString& lines);
    // A selection is written and deleted by the key it was read with, never by its name: one deleted and saved again
    // under the same name since is another selection. The selection as a write finds it again (CheckedWrite), with
    // the mark of the book's record of deleted rows taken when it was read.
    static ReadRow readRow(SavedSelectionKey key, std::optional<qint64> mark);
    // Gives the selection these criteria; false when it is no longer stored.
    CoreOutcome<bool> replace(SavedSelectionKey key, const QString& conditions, const QString& lines);
    // Deletes the selection; true also when it is gone already.
    CoreOutcome<> remove(SavedSelectionKey key);
};
