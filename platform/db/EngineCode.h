#pragma once

// The database engine's own numbers for the failures that Connection::errorNumber() reports and an error box shows
// beside its message; SQLite never changes them.
namespace EngineCode {
inline constexpr long kError = 1;
inline constexpr long kCannotOpen = 14;
inline constexpr long kMisuse = 21;
inline constexpr long kNotADatabase = 26;
inline constexpr long kPrimaryKeyTaken = 1555;
} // namespace EngineCode
