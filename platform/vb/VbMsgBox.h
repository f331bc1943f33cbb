#pragma once

#include <QString>

// VB's message-box constants, which the program's code combines as it did.
namespace Vb {
enum Buttons : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Result : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace Vb

// The text of the standard error box: "Error <number> (<description>) in <source> -> <procedure>". A description
// that says the database was held by another writer for longer than a statement waits gives the program's own text
// for that (setBookBusyText) instead: the user can do something about it, and the technical text goes to the log.
QString ErrorBoxText(long number, const QString& description, const QString& source, const QString& procedure);
// What the user reads when a write found the address book held by another writer; empty keeps the error text.
void setBookBusyText(const QString& text);
// Whether a description says that: SQLite's "database is locked".
bool TellsBookBusy(const QString& description);
