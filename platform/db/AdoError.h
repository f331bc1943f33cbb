#pragma once

// The error numbers the database layer reports under, the ones the program has always shown for such failures.
namespace AdoError {
// The provider could not do what was asked: open a file, write a row, run a command it accepted.
inline constexpr long kProviderFailed = -2147467259;
// The database rejects the statement.
inline constexpr long kCommandFailed = -2147217900;
// The statement names a column or parameter the database does not know.
inline constexpr long kUnknownName = -2147217904;
// A record set has no current row (before the first or after the last).
inline constexpr long kNoCurrentRecord = 3021;
// No field of that name or position.
inline constexpr long kItemNotFound = 3265;
// The operation is not allowed while the connection is closed.
inline constexpr long kClosedConnection = 3704;
} // namespace AdoError
