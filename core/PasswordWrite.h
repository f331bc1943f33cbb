#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

class Connection;

// Runs a command that writes a password column so that the text it replaces leaves no trace in the database file:
// freed space is overwritten and the write-ahead log is emptied into the file. False (and the database's message in
// the connection's last error) when the command failed; nothing is then changed.
bool ExecuteErasingOld(Connection& db, const QString& sql, const QList<Variant>& params);
