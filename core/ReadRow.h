#pragma once

#include <QString>
#include <optional>

// A row a window read before it asked its question or its name: found again by its key, and, where the window noted
// how far the book's record of deleted rows went when it read the row (DeletedRows::mark), not deleted since, for a
// row stored under the key now would be another one. The stores say which table and key column a row of theirs is.
struct ReadRow {
    QString table;
    QString keyColumn;
    qint64 key = 0;
    std::optional<qint64> mark;
};
