#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

class Connection;

// The rows of one query, read at once; what the small data helpers need of a record set.
struct QueryRows {
    bool ok = false;
    long errorNumber = 0;
    QString error;
    QList<Field> fields;
    QList<QList<Variant>> rows;

    // The column of that name, compared without regard to case; -1 when the query has none.
    int indexOf(const QString& name) const;
    Variant value(int row, const QString& name) const;
};

// Runs the query on the connection and reads at most maxRows rows (all when negative).
QueryRows readRows(Connection* connection, const QString& sql, const QList<Variant>& params = {}, int maxRows = -1);
