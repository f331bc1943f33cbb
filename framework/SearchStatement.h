#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QVariant>

// The statement of the record search window: the opener's SELECT with the window's criteria joined to its WHERE
// (before any GROUP BY, HAVING or ORDER BY of its own) and the largest number of hits on its own SELECT. The
// statement is read by its tokens, so that names, literals and sub-selects stay as written: a "select" inside a
// name or a criterion is no SELECT, and a sub-select keeps all its rows. The typed criteria are bound: each has a
// "?" in the text and its value beside it, among the statement's own values where the criteria stand.
struct SearchStatement {
    // The statement as it runs: its text, and the values of its "?" in their order.
    struct Bound {
        QString sql;
        QList<Variant> values;
    };

    QString sql;              // the statement to search in; its first column is the record key
    QList<Variant> sqlValues; // the values of the statement's own "?", in their order
    QString column;           // the searched column: "table.column" or "column"
    // The lookup criterion, when its text is not empty: by the chosen row's key, or by the shown text.
    bool lookup = false;
    bool lookupByKey = false;
    QVariant lookupKey;
    QString lookupText;
    // The text criterion, when not empty.
    QString text;
    int count = 100; // the largest number of hits, above 0

    Bound build() const;
    // A key compares as a number when it reads as one in the notation of code ("." as decimal point).
    static bool isNumber(const QString& text);
};
