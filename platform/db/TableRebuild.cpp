#include "platform/db/TableRebuild.h"

#include "platform/db/Connection.h"

namespace TableRebuild {
bool alterColumn(Connection& connection, const QString&, const QString&, const QString&) {
    connection.setLastError(QStringLiteral("ALTER COLUMN is not supported yet"));
    return false;
}
} // namespace TableRebuild
