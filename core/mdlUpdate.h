#pragma once

#include "core/CoreOutcome.h"

#include <QString>

class Connection;

// The schema version of the open address book with a point, the current one after a successful upgrade.
extern QString g_sDbVersie;

// Brings the address book of the main connection to the current schema version. False, with its message, when a
// step failed or the file belongs to a newer version of the program (it is then left untouched); start-up then
// ends.
CoreOutcome<bool> UpdateDatabase();
CoreOutcome<bool> UpdateDatabase(Connection& db);

// True when the table can be read on the main connection; never shows a message.
bool TableExists(const QString& table);
bool TableExists(Connection& db, const QString& table);
// True when the table has the column (names compared without regard to case), looked up on a connection of
// its own: on the given connection string, or on the main connection's when it is empty.
bool FieldExists(const QString& table, const QString& field, const QString& connectionString);
// The same on an open connection, without opening one of its own.
bool FieldExists(Connection& db, const QString& table, const QString& field);
// Adds the column to the main connection's database when it is missing, on that connection (in the transaction open
// on it, if one is), and logs the outcome either way. True when the column is there afterwards.
bool AddField(const QString& table, const QString& field, const QString& type);
// The same on a connection, or on a connection of its own to a file that the program does not hold open.
bool AddField(Connection& db, const QString& table, const QString& field, const QString& type);
bool AddField(const QString& databasePath, const QString& table, const QString& field, const QString& type);

// Appends "dd-mm-yy hh:mm:ss - text" to the log file of that name; failures lose the line silently.
void WriteLog(const QString& text, const QString& fileName);
// The folder of the log files: the program folder, or the user folder when the program folder is read-only.
QString LogFolder();

inline constexpr const char* kUpdateLogFile = "Log_Update.txt";
