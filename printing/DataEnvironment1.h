#pragma once

#include "core/AddressStore.h"
#include "core/QueryRows.h"

#include <QString>
#include <optional>

// The command of a record card: one address and one kind of its related rows, related by the address's key.
struct StamkaartCommand {
    AddressKey address;
    QString childMember; // "Contactpersonen", "Contacten" or "ContactActies"
    // The related rows of one address, from the store of their table.
    BoundQuery (*childRows)(AddressKey address) = nullptr;
};

// The rows a record card opens: its address (none for an unsaved card) and the address's related rows.
struct StamkaartRows {
    QueryRows Stamkaart;
    QueryRows children;
};

// Where the record cards read their rows: a connection of their own on the program's address book and the one
// command Stamkaart, which each card sets before it opens. Made on the first record card of a run, it keeps the
// connection string it copied then for the rest of the run.
class DataEnvironment1 {
public:
    static DataEnvironment1& instance();
    // Ends the run's data environment; the next record card makes a new one.
    static void release();

    QString Connection1;
    StamkaartCommand Stamkaart;
    // The rows of Stamkaart while they are open.
    std::optional<StamkaartRows> rsStamkaart;

    // Runs Stamkaart: the address row, then the related rows of the address it found (none without one). False,
    // with the error's number and description, when the database cannot be opened or a query fails.
    bool openStamkaart(long& errorNumber, QString& errorDescription);
    void closeStamkaart();

private:
    DataEnvironment1();
    // Copies the main connection's connection string; a failure leaves it empty, and the cards fail when they
    // open their rows.
    void DataEnvironment_Initialize();
};
