#include "platform/db/SettingsStore.h"

#include "platform/db/Connection.h"

namespace {
bool hasColumn(Connection& connection, const QString& table, const QString& column) {
    // The count is 0 both when the table is absent and when it lacks that column; either way a
    // CREATE is tried, and it fails if a table of that name already exists.
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                       {table, column})
               .toLong() > 0;
}
} // namespace

namespace SettingsStore {
bool createTables(Connection& connection) {
    bool ok = true;
    if (!hasColumn(connection, QStringLiteral("IniSettings"), QStringLiteral("SectionName")))
        ok = connection.execute(QStringLiteral("CREATE TABLE IniSettings([SectionName] nvarchar(255) NULL, "
                                               "[KeyValue] nvarchar(255) NULL, [Values] nvarchar(255) NULL)"));
    if (!hasColumn(connection, QStringLiteral("RegSettings"), QStringLiteral("KeyName")))
        ok = connection.execute(QStringLiteral("CREATE TABLE RegSettings([KeyName] nvarchar(255) NULL, [KeyValue] "
                                               "nvarchar(255) NULL, [ValueName] nvarchar(255) NULL, ValueSetting "
                                               "nvarchar(255) NULL)")) &&
             ok;
    return ok;
}
} // namespace SettingsStore
