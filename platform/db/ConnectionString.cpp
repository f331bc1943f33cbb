/*
 * Builds and reads the "Data Source=" connection strings of database files. ConnectionStringFor
 * writes the path bare when a reader would get it back unchanged, and otherwise in double quotes
 * with each inner quote doubled. DataSourceOf walks the key=value pairs from left to right,
 * undoing that quoting, and returns the first value whose key is "Data Source" in any letter case.
 */
#include "platform/db/ConnectionString.h"

namespace {
const QString kDataSource = QStringLiteral("Data Source");
} // namespace

QString ConnectionStringFor(const QString& databasePath) {
    // Quoting is needed when a bare value would read back differently: a ";" would end the pair, a
    // '"' could open a quoted value, and spaces around the path would be trimmed by DataSourceOf.
    const bool quote = databasePath.contains(QLatin1Char(';')) || databasePath.contains(QLatin1Char('"')) ||
                       databasePath != databasePath.trimmed();
    if (!quote)
        return kDataSource + QLatin1Char('=') + databasePath;
    QString escaped = databasePath;
    // Doubling lets the reader tell an inner quote from the closing one: a"b becomes Data
    // Source="a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return kDataSource + QStringLiteral("=\"") + escaped + QLatin1Char('"');
}

QString DataSourceOf(const QString& connectionString) {
    if (!connectionString.contains(QLatin1Char('=')))
        return connectionString;
    // Pairs of key=value separated by ";"; a value in double quotes may hold ";" and doubled quotes.
    qsizetype i = 0;
    const qsizetype n = connectionString.size();
    while (i < n) {
        const qsizetype equals = connectionString.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            break;
        const QString key = connectionString.mid(i, equals - i).trimmed();
        qsizetype j = equals + 1;
        while (j < n && connectionString.at(j) == QLatin1Char(' '))
            ++j;
        QString value;
        if (j < n && connectionString.at(j) == QLatin1Char('"')) {
            // Inside quotes a doubled quote stands for one quote and a single quote closes the
            // value; without a closing quote the value runs to the end of the text.
            for (++j; j < n; ++j) {
                if (connectionString.at(j) == QLatin1Char('"')) {
                    if (j + 1 < n && connectionString.at(j + 1) == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += connectionString.at(j);
            }
            // Whatever follows the closing quote up to the next ";" is dropped, so j lands on the
            // separator just as in the unquoted branch.
            const qsizetype semicolon = connectionString.indexOf(QLatin1Char(';'), j);
            j = semicolon < 0 ? n : semicolon;
        } else {
            const qsizetype semicolon = connectionString.indexOf(QLatin1Char(';'), j);
            const qsizetype end = semicolon < 0 ? n : semicolon;
            value = connectionString.mid(j, end - j).trimmed();
            j = end;
        }
        if (key.compare(kDataSource, Qt::CaseInsensitive) == 0)
            return value;
        // Steps past the ";"; when j is n the loop ends. Example: "Provider=x;Data Source=C:\db"
        // gives the key "Provider" first, then "Data Source" with the value C:\db.
        i = j + 1;
    }
    return QString();
}
