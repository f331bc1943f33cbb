#pragma once

#include "core/StoredRecord.h"

#include <QStringList>
#include <optional>

// Statements made from a result the user chose (a selection or the address list), its values kept bound and in
// their order.
namespace ResultQuery {
// How many rows the result gives: one row with the count.
BoundQuery count(const BoundQuery& result);
// The result's rows with the address key first and then those columns (names as the program lists them, never
// typed); a result of one row per address keeps it so. None when the statement has no FROM.
std::optional<BoundQuery> withColumns(const BoundQuery& result, const QStringList& columns);
} // namespace ResultQuery
