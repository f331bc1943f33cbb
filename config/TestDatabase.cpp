#include "config/TestDatabase.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

bool TestDatabase(const QString& sFile) {
    Connection connection;
    if (!connection.open(sFile, Connection::OpenMode::Inspect))
        return false;
    const Statement probe = connection.prepare(QStringLiteral("SELECT AdresID FROM tblAdres WHERE AdresID=0"));
    if (!probe)
        return false;
    const int rc = sqlite3_step(probe.get());
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}
