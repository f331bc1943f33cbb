/*
 * Opens the file for inspection only and returns whether the address store can read it; a failed
 * open returns false.
 */
#include "config/TestDatabase.h"

#include "core/AddressStore.h"
#include "platform/db/Connection.h"

bool TestDatabase(const QString& sFile) {
    Connection connection;
    if (!connection.open(sFile, Connection::OpenMode::Inspect))
        return false;
    return AddressStore(connection).isReadable().value;
}
