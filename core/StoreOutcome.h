#pragma once

#include "core/CoreOutcome.h"
#include "core/TableStore.h"

// What a store's call gave: its value, and the store's error as the failure when the call had one.
template <typename T> CoreOutcome<T> StoreOutcome(const TableStore& store, T value) {
    CoreOutcome<T> outcome{std::move(value)};
    if (store.errorNumber() != 0)
        outcome.failure = Failure{store.errorNumber(), store.error()};
    return outcome;
}
