#pragma once

#include "core/CoreOutcome.h"
#include "platform/db/ConnectionString.h"

#include <QString>
#include <memory>

class Connection;

// The program's one connection to the address database, and the record numbers of new rows.
class clsConnection {
public:
    clsConnection();
    ~clsConnection();
    clsConnection(const clsConnection&) = delete;
    clsConnection& operator=(const clsConnection&) = delete;

    // The connection the program's queries run on; null after a failed cOpen.
    ::Connection* Connection() const { return m_connection.get(); }
    QString ConnectionString;
    bool bConnected = false;
    QString sTypeConn = QStringLiteral("ACCESS");
    QString sDB; // full path of the address database

    // Finds the address database (the configured one, else the user folder's, made from the template when
    // missing) and builds the connection string; sets the SQL dialect globals. False, with the message, when the
    // address book could not be made from the template.
    CoreOutcome<> Set_Properties();
    // Opens the connection; false with "Connectie mislukt." when that fails.
    CoreOutcome<> cOpen();
    void cClose();
    // Runs one command in a transaction of its own; false (and the failure logged) when it did not succeed,
    // and nothing was changed. The close flag is carried for the callers.
    bool Execute(const QString& sExecute, bool bCloseConnection = true);
    // The next record number of that key column: the workstation number in two figures followed by a counter of
    // seven, never given before (RecordNumbering). Taken in the transaction open on the connection, which is to write
    // the row, else in one of its own. 0 when the table cannot be read, or when the workstation number is not one of
    // two figures.
    qint64 GetID(const QString& r_sTabel, const QString& r_sIndex);

private:
    std::unique_ptr<::Connection> m_connection;
};

extern clsConnection* g_clsConnection;
// The connection of g_clsConnection; null while there is none.
inline ::Connection* ProgramConnection() {
    return g_clsConnection ? g_clsConnection->Connection() : nullptr;
}
extern QString g_sDbPassword;    // kept for callers that test another database; SQLite does not use it
extern QString g_sDateDelimiter; // "#", the delimiter of date literals in SQL texts
extern int g_iTrue;              // -1, the value of true in SQL texts
extern QString g_sWildcard;      // "%", the wildcard of LIKE patterns in SQL texts
