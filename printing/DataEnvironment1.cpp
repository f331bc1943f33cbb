#include "printing/DataEnvironment1.h"

#include "core/TableStore.h"
#include "core/clsConnection.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <memory>

namespace {
std::unique_ptr<DataEnvironment1>& current() {
    static std::unique_ptr<DataEnvironment1> environment;
    return environment;
}
} // namespace

DataEnvironment1& DataEnvironment1::instance() {
    std::unique_ptr<DataEnvironment1>& environment = current();
    if (!environment)
        environment.reset(new DataEnvironment1);
    return *environment;
}

void DataEnvironment1::release() {
    current().reset();
}

DataEnvironment1::DataEnvironment1() {
    DataEnvironment_Initialize();
}

void DataEnvironment1::DataEnvironment_Initialize() {
    if (g_clsConnection)
        Connection1 = g_clsConnection->ConnectionString;
}

bool DataEnvironment1::openStamkaart(long& errorNumber, QString& errorDescription) {
    closeStamkaart();
    // A connection of the cards' own for each card, so that a card never reads inside a transaction of the
    // program's connection and holds nothing open while no card is being read.
    Connection connection;
    const QString path = DataSourceOf(Connection1);
    if (path.isEmpty() || !connection.open(path)) {
        errorNumber = AdoError::kProviderFailed;
        errorDescription = connection.lastError().isEmpty()
                               ? QStringLiteral("The address book to read the record card from is not known.")
                               : connection.lastError();
        return false;
    }
    StamkaartRows rows;
    // The address is read by its key as every send-on job reads its addresses.
    rows.Stamkaart = AddressStore(connection).rows({Stamkaart.address}).value;
    if (rows.Stamkaart.ok && !rows.Stamkaart.rows.isEmpty()) {
        const BoundQuery children =
            Stamkaart.childRows(AddressKey{storedKey(rows.Stamkaart.value(0, QStringLiteral("AdresID")))});
        rows.children = readRows(&connection, children.sql, children.params);
    } else if (rows.Stamkaart.ok) {
        rows.children.ok = true; // no address, so no related rows
    }
    for (const QueryRows* query : {&rows.Stamkaart, &rows.children})
        if (!query->ok) {
            errorNumber = query->errorNumber;
            errorDescription = query->error;
            return false;
        }
    rsStamkaart = std::move(rows);
    return true;
}

void DataEnvironment1::closeStamkaart() {
    rsStamkaart.reset();
}
