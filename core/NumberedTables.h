#pragma once

#include <QList>
#include <QString>

// The tables whose rows the program numbers with record numbers (RecordNumbering), each with its key column and the
// columns of other tables that name its keys.
struct NumberedTable {
    struct Reference {
        QString table;
        QString column;
    };
    QString table;
    QString key;
    QList<Reference> namedBy;
};

const QList<NumberedTable>& NumberedTables();
