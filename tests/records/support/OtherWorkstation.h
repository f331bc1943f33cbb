#pragma once

#include <QString>
#include <QStringList>

// Workstation B of a test on one shared address book: this same test program started as a process of its own, which
// opens the book and changes (or deletes) one row of a table through the program's own record set, as a card does,
// and saves it. The test's entry hands its arguments to run() when the first one is kArgument.
namespace OtherWorkstation {

// The first argument of the process that plays B.
extern const QString kArgument;
// A change that deletes the row.
extern const QString kDelete;

// In B: the row of the arguments (the book, the table, its key field, the key, then the changes "Field=value", an
// empty value for Null) changed and saved; the process's exit code, 0 when saved.
int run(const QStringList& arguments);

// In A: B saves the changes to the row of that key, and has ended; false (with B's words in the log) when it did not.
bool save(const QString& book, const QString& table, const QString& keyField, qint64 key, const QStringList& changes);

} // namespace OtherWorkstation
