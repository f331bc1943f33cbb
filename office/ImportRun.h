#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// One link of a spreadsheet import: an address column and the spreadsheet field (a header text) it is filled from.
struct ImportLink {
    QString column;     // as the link names it, in any letter case
    QString excelField; // as the header row shows it, in any letter case

    // From a link's text "column=field" (a text without "=" names only a column).
    static ImportLink fromText(const QString& link);
};

// Everything a spreadsheet import needs, gathered on the user-interface thread so that the run reads no global.
struct ImportJob {
    QString workbook;    // the workbook's path
    QString addressBook; // the address book's file
    QList<ImportLink> links;
    QStringList yesWords; // in lower case: the texts a selection column takes as "X"
    long workstation = 0; // the prefix of new record numbers
    QString changeDate;   // DatumWijziging of every address written, in the stored form
    QString notFoundText; // the description of a link whose field is not in the header row
    const std::atomic<bool>* cancel = nullptr;
    // The program is ending: the run stops at the start of the next row as at a cancel, without asking.
    const std::atomic<bool>* ending = nullptr;

    // Called on the worker. askCancel comes when the cancel request is found at the start of a row, after what
    // was written so far is committed; true stops the run (the row is not written), false goes on with it.
    std::function<bool(int row)> askCancel;
    // After each sheet row from 2 to the last (written, refused or passed over).
    std::function<void(int row, int lastRow)> rowDone;
};

struct ImportResult {
    enum class Outcome {
        Completed,  // every row was read; refused rows are listed
        Cancelled,  // the user answered Yes; the rows before the one in progress are written
        LinkError,  // a link cannot be followed; the rows before the one in progress are written
        Unreadable, // the workbook cannot be read; nothing was written
        Failed,     // the address book could not be opened or written; the transactions committed before stay, the one
                    // under way is rolled back, and no row after the failure is tried
    };
    Outcome outcome = Outcome::Failed;
    // A link error or failure as its box names it: the spreadsheet field, the description, the row, and the sheet
    // column (-1 when the failure concerns no column).
    QString field;
    QString description;
    int row = 0;
    int column = 0;
    // Rows the database refused, by their sheet row numbers, and the database's first message about them.
    QList<int> refusedRows;
    QString firstRefusal;
    int rowsWritten = 0;
    // The last sheet row whose values are in the book; 0 when none is.
    int lastRowWritten = 0;
};

// A spreadsheet import from start to end, away from the user-interface thread: the workbook's header row read, the
// link columns found in it and only those read of the rows below, then every row written into tblAdres on a
// connection of the run's own.
// Writes go in short transactions (at most 500 rows or about 100 ms each), one savepoint per row, so that other
// workstations keep working; an address is found by its internal number when the links include that column,
// and a new address takes the workstation's next record number. Every address written carries the import mark
// only inside its transaction: each transaction clears the marks before it commits, so that whatever ends the
// run, no address is left marked.
class ImportRun {
public:
    explicit ImportRun(const ImportJob& job) : m_job(job) {}
    ImportResult run();

    // Whether a link may fill this address column: not one the run sets itself (the key, the change date, the
    // import mark), nor the calendar's key of the birthday appointment.
    static bool isLinkable(const QString& column);

private:
    const ImportJob& m_job;
};
