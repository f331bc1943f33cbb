#pragma once

#include "office/ImportLinkFile.h"
#include "office/ImportRun.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>

class JobProgress;

// The run of the spreadsheet import wizard (its step 3), driven from the window's thread.
namespace SpreadsheetImport {

struct Request {
    QString workbook;
    QList<ImportLink> links;
    ImportLinkFile linkFile;         // what a completed run writes as the link file
    QString completedMessage;        // the closing message of a completed run
    JobProgress* progress = nullptr; // outlives the run
    // The window's cancel request, set by its cancel button while the run lasts.
    std::atomic<bool>* cancel = nullptr;
    // The user asked to cancel and then went on: the cancel button works again.
    std::function<void()> cancelRefused;
    // Called on the worker after each sheet row (tests stand in for the user there).
    std::function<void(int row)> afterRow;
};

enum class End {
    NotStarted,  // the workbook does not exist: nothing happened
    Completed,   // every row was read, the marks are cleared, the link file is written: the wizard closes
    BackToLinks, // cancelled, a link error or a failure, told to the user: the wizard returns to its links
};

// A workbook that exists is imported on a worker thread while the windows keep painting and taking input; the
// busy flag is set meanwhile and the progress bar shows 5 to 100. The Status column of tblAdres is made first when
// missing. A cancel request is asked about (g_sMsgAnnuleren) at the next row, after what was written is
// committed. A completed run clears every import mark, writes the link file and shows the closing message, or,
// when the database refused rows, names them and its first message instead. A run that could not write the address
// book names the book, the reason and the last sheet row written, and never reports completion.
End run(const Request& request);

// Sheet rows as a short text: "4, 7-9, 12".
QString rowList(const QList<int>& rows);

} // namespace SpreadsheetImport
