#include "core/CheckedWrite.h"

#include "core/DeletedRows.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace {
using CheckedWrite::Kind;

CoreOutcome<Kind> failed(long number, const QString& description) {
    return {Kind::Failed, {}, Failure{number != 0 ? number : AdoError::kProviderFailed, description}};
}
CoreOutcome<Kind> failed(Connection& connection) {
    return failed(connection.errorNumber(), connection.lastError());
}

// Whether the row is still the one read: stored under its key, and not deleted since the mark.
CoreOutcome<Kind> found(Connection& connection, const ReadRow& row) {
    Statement stored = connection.prepareNative(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2=?").arg(QuotedName(row.table), QuotedName(row.keyColumn)),
        {Variant(row.key)});
    if (!stored)
        return failed(connection);
    switch (stored.step()) {
    case Statement::Step::Row:
        break;
    case Statement::Step::Done:
        return {Kind::RowGone};
    case Statement::Step::Failed:
        return failed(connection.errorNumber(), connection.engineMessage());
    }
    if (!row.mark)
        return {Kind::Written};
    const std::optional<bool> deleted = DeletedRows::since(connection, row.table, row.key, *row.mark);
    if (!deleted)
        return failed(connection);
    return {*deleted ? Kind::RowGone : Kind::Written};
}

// The rights and rows as the book holds them inside the transaction: Written when the write may go ahead.
CoreOutcome<Kind> checked(Connection& connection, std::initializer_list<bool clsUser::*> rights,
                          const QList<ReadRow>& rows) {
    // Read also when no right is asked for: a user deleted meanwhile writes nothing at all.
    const clsUser::Rights read = g_clsUser ? g_clsUser->ReadRightsAgain(&connection) : clsUser::Rights::Read;
    if (read == clsUser::Rights::Failed)
        return failed(connection);
    if (read == clsUser::Rights::Gone)
        return {Kind::UserGone};
    for (const auto right : rights)
        if (!userMay(right))
            return {Kind::RightMissing};
    for (const ReadRow& row : rows) {
        CoreOutcome<Kind> result = found(connection, row);
        if (result.value != Kind::Written)
            return result;
    }
    return {Kind::Written};
}

CoreOutcome<Kind> ofWrite(const WriteResult& result) {
    switch (result.kind) {
    case WriteResult::Kind::Written:
        return {Kind::Written};
    case WriteResult::Kind::RowDeleted:
        return {Kind::RowGone};
    case WriteResult::Kind::RowChanged:
        return {Kind::RowChanged};
    case WriteResult::Kind::Failed:
        break;
    }
    return failed(result.errorNumber, result.error);
}
} // namespace

namespace CheckedWrite {

WriteResult ofStore(const CoreOutcome<>& call) {
    if (call.failure)
        return {WriteResult::Kind::Failed, call.failure->number, call.failure->description};
    return {call.value ? WriteResult::Kind::Written : WriteResult::Kind::Failed, 0, QString()};
}

CoreOutcome<Kind> run(Connection& connection, std::initializer_list<bool clsUser::*> rights, const QList<ReadRow>& rows,
                      const Write& write) {
    const bool own = !connection.inTransaction();
    // BEGIN IMMEDIATE: from here until the commit no other workstation changes a right or a row checked.
    if (own && !connection.beginTransaction())
        return failed(connection);
    CoreOutcome<Kind> result = checked(connection, rights, rows);
    if (result.value == Kind::Written)
        result = ofWrite(write(connection));
    if (!own)
        return result;
    if (result.value == Kind::Written && !connection.commit())
        result = failed(connection);
    if (result.value != Kind::Written)
        connection.rollback();
    return result;
}

} // namespace CheckedWrite
