#pragma once

#include "core/CoreOutcome.h"

#include <QList>
#include <QString>
#include <optional>

class Connection;

// The extra fields of the address book: columns of the address table that an administrator adds, each registered in
// tblExtraVelden with its name and its Dutch type word (Veldtype), by which the address card chooses its input. A
// name goes into SQL only as a plain name that is no keyword and that the table does not have yet, quoted; a column
// is dropped only as the table spells it. So a base column or a workstation's mark column is never taken over, and
// never dropped with its data.
class ExtraFields {
public:
    enum class Added { Added, Taken, InvalidName, Refused, Failed };

    // A registered field: its name as registered and its type word.
    struct Field {
        QString name;
        QString type;
    };

    explicit ExtraFields(Connection& connection) : m_connection(connection) {}

    // The number of types a field can have; a type is given by its key, 1 (text) to that number (a selection
    // column).
    static int typeCount();

    // Adds the column (through the program's address book, as every added column goes, logged) and registers it.
    // Taken: the name is registered already or is a column of the table. InvalidName: the name cannot be a new
    // column (SqlNames::isNewColumnName). Refused: the type is unknown, or the column could not be added; nothing
    // is registered then. Failed: the
    // registrations could not be read (the outcome's failure).
    CoreOutcome<Added> add(const QString& name, int type);
    // Drops the column of a registered field when the table has it, and takes away the registration; false, with
    // the registration kept, when the table still has a column of that name (also one that is no extra field) or
    // the registrations could not be read (the outcome's failure).
    CoreOutcome<> remove(const QString& name);

    // How many addresses hold a value in the field's column (a number, a date, a text that is not blank): what its
    // removal takes. 0 when the table has no such column; none when the count fails (the outcome's failure). It reads
    // every address: on a large book, run it on a connection of its own.
    CoreOutcome<std::optional<qint64>> addressesWithValue(const QString& name);

    // The fields the address card shows (all but the selection columns, which it shows as ticks), in the order they
    // were added; none when they cannot be read (the outcome's failure).
    CoreOutcome<std::optional<QList<Field>>> cardFields();
    // Every registered field, in no particular order; none when they cannot be read (the outcome's failure).
    CoreOutcome<std::optional<QList<Field>>> all();

private:
    CoreOutcome<std::optional<QList<Field>>> fieldsOf(const QString& sql);
    // Whether an extra field of that name is registered; none when that cannot be read.
    CoreOutcome<std::optional<bool>> registered(const QString& name);

    Connection& m_connection;
};
