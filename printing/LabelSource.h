#pragma once

#include "core/AddressStore.h"
#include "core/CoreOutcome.h"
#include "core/StoredRecord.h"

#include <QList>
#include <QString>

// The addresses labels are printed for, by key in the order they print: the address open in the card, those ticked
// in a column of the address table, or those of the selection window's result. A large book takes a while to read,
// so each read runs on a worker with a connection of its own on the book, while the windows keep painting.
namespace LabelSource {
struct Source {
    enum class Kind { Address, Column, Query };
    Kind kind = Kind::Address;
    AddressKey address; // Address: the card's, 0 for none
    QString column;     // Column: a column of the address table, checked against the table
    BoundQuery query;   // Query: the selection's result
};

// The keys of the source's addresses stored now.
CoreOutcome<QList<AddressKey>> keys(const Source& source);
// How many addresses the source holds now (not for a query, whose count its window keeps).
CoreOutcome<qint64> count(const Source& source);
} // namespace LabelSource
