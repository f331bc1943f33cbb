/*
 * Keeps each row's values twice: as read (m_stored) and as set (m_values). A change is any column
 * where the two differ. A write hands both vectors to RecordSetEditor, which writes the set values
 * and finds the row by the read ones. Each write runs in its own transaction through
 * inTransaction, and resultOf turns the editor's outcome into a WriteResult. Only a Written result
 * makes the record take the written values as its stored ones; any other result leaves both
 * vectors as they were, so the job can report or try again.
 */
#include "core/StoredRecord.h"

#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSetEditor.h"
#include "platform/db/RecordSetOrder.h"

namespace {
// Every index passes through here, so a negative column (such as the -1 indexOf gives for an
// unknown name) or one past the last field reads as out of range instead of failing.
bool inRange(const std::vector<Variant>& values, int column) {
    return column >= 0 && size_t(column) < values.size();
}

// A row changed or deleted since it was read is reported with kProviderFailed and the editor's
// message, not the connection's error. Only a real failure asks the connection for its number, and
// falls back to kProviderFailed when that is 0, so a Failed result never carries number 0.
WriteResult resultOf(RecordSetEditor::Outcome outcome, Connection& connection, const QString& error) {
    switch (outcome) {
    case RecordSetEditor::Outcome::Done:
        return {WriteResult::Kind::Written, 0, QString()};
    case RecordSetEditor::Outcome::RowChanged:
        return {WriteResult::Kind::RowChanged, AdoError::kProviderFailed, error};
    case RecordSetEditor::Outcome::RowDeleted:
        return {WriteResult::Kind::RowDeleted, AdoError::kProviderFailed, error};
    case RecordSetEditor::Outcome::Failed:
        break;
    }
    const long number = connection.errorNumber();
    return {WriteResult::Kind::Failed, number != 0 ? number : AdoError::kProviderFailed, error};
}

// Runs one write of the editor in a transaction of its own; its outcome decides commit or rollback.
template <typename Write> WriteResult inTransaction(Connection& connection, Write write) {
    // When the transaction cannot start, the write is never called and the connection's own error
    // is returned.
    if (!connection.beginTransaction())
        return {WriteResult::Kind::Failed, connection.errorNumber(), connection.lastError()};
    QString error;
    WriteResult result = resultOf(write(error), connection, error);
    // A failed commit turns a written result into Failed, so the caller never accepts values that
    // did not reach the table. Every result that is not Written, a gone row included, is rolled
    // back.
    if (result.written() && !connection.commit())
        result = {WriteResult::Kind::Failed, connection.errorNumber(), connection.lastError()};
    if (!result.written())
        connection.rollback();
    return result;
}
} // namespace

StoredRecord::StoredRecord(QList<Field> fields, std::vector<Variant> values)
    : m_fields(std::move(fields)), m_stored(std::move(values)) {
    // Pads or cuts the read values to one per field, so both vectors always line up with m_fields.
    // A new row given no values gets a default Variant for each column.
    m_stored.resize(size_t(m_fields.size()));
    // Starts with nothing set: every column equals its read value.
    m_values = m_stored;
}

int StoredRecord::indexOf(const QString& column) const {
    return fieldIndexOf(m_fields, column);
}

Variant StoredRecord::value(int column) const {
    return inRange(m_values, column) ? m_values[size_t(column)] : Variant();
}

Variant StoredRecord::storedValue(int column) const {
    return inRange(m_stored, column) ? m_stored[size_t(column)] : Variant();
}

QString StoredRecord::text(const QString& column) const {
    const Variant v = value(column);
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

bool StoredRecord::ticked(const QString& column) const {
    // Only an exact upper-case X counts; a lower-case x, a blank or Null reads as not ticked.
    return text(column) == QLatin1String("X");
}

QDate StoredRecord::date(const QString& column) const {
    const Variant v = value(column);
    return v.isDate() ? v.toDateTime().date() : QDate();
}

bool StoredRecord::set(int column, const Variant& value) {
    if (!inRange(m_values, column))
        return false;
    Variant converted;
    // Converts by the editor's rules for this field. A value that does not convert leaves the old
    // value in place, so m_values never holds what the column cannot take.
    if (!RecordSetEditor::convert(m_fields.at(column), value, converted))
        return false;
    m_values[size_t(column)] = converted;
    return true;
}

bool StoredRecord::setTicked(const QString& column, bool on) {
    // Unticking stores Null, not an empty text, so a column read as Null, ticked and then unticked
    // again counts as unchanged.
    return set(column, on ? Variant(QStringLiteral("X")) : Variant::null());
}

bool StoredRecord::isChanged(int column) const {
    // Compares the set value with the read one, so setting a column back to its read value clears
    // its change.
    return inRange(m_values, column) && m_values[size_t(column)] != m_stored[size_t(column)];
}

QStringList StoredRecord::changedColumns() const {
    QStringList columns;
    for (int i = 0; i < m_fields.size(); ++i)
        if (isChanged(i))
            columns.append(m_fields.at(i).name);
    return columns;
}

bool StoredRecord::hasChanges() const {
    return m_values != m_stored;
}

// Resized to the fields as in the constructor. Afterwards both vectors are equal, so hasChanges
// gives false until the next set.
void StoredRecord::acceptWritten(std::vector<Variant> stored) {
    stored.resize(size_t(m_fields.size()));
    m_stored = std::move(stored);
    m_values = m_stored;
}

namespace RecordWrite {

WriteResult update(Connection& connection, StoredRecord& record) {
    // A record with nothing set writes nothing and opens no transaction, yet reports Written.
    if (!record.hasChanges())
        return {WriteResult::Kind::Written, 0, QString()};
    RecordSetEditor editor(connection, record.fields());
    const WriteResult result = inTransaction(connection, [&](QString& error) {
        // The set values are what is written and the read values are what the row is matched on,
        // so a row changed meanwhile is reported rather than overwritten.
        return editor.updateRow(record.values().data(), record.storedValues().data(), error);
    });
    // acceptWritten takes its own copy of values() before m_stored is replaced, so the stored row
    // becomes exactly what was sent.
    if (result.written())
        record.acceptWritten(record.values());
    return result;
}

WriteResult insert(Connection& connection, StoredRecord& record) {
    RecordSetEditor editor(connection, record.fields());
    // The editor works on this copy through its pointer; on success that copy, not the record's
    // own vector, becomes the stored row.
    std::vector<Variant> values = record.values();
    const WriteResult result =
        inTransaction(connection, [&](QString& error) { return editor.insertRow(values.data(), error); });
    if (result.written())
        record.acceptWritten(std::move(values));
    return result;
}

} // namespace RecordWrite
