/*
 * Runs the spreadsheet import wizard's last step from the window's thread. It checks the workbook
 * and the user's rights, then builds an ImportJob from the request and the program's globals. It
 * hands that job to ImportRun on a worker and turns the result into the messages and the End value
 * the wizard acts on. The job's callbacks bring progress back to the request's bar and cancel
 * questions back to the window thread. The busy flag is set once the rights check passes, and
 * every later return clears it.
 */
#include "office/SpreadsheetImport.h"

#include "core/FileHelpers.h"
#include "core/FileProblems.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/JobProgress.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "office/ImportRefusal.h"
#include "office/MergeProgress.h"
#include "platform/db/DateText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/Clock.h"

#include <QApplication>
#include <algorithm>

namespace {
const QString kModule = WindowName::frmImportXLS;
const QString kProcedure = QStringLiteral("RunImport");
const QString kNotImported = QStringLiteral("Er is niets geïmporteerd.");
// The spreadsheet program's number for a workbook it cannot open.
constexpr long kCannotOpenWorkbook = 1004;

void hide(JobProgress* progress) {
    if (progress)
        progress->hideBar();
}

// "field: description", then the row and column (empty when none).
QString linkErrorText(const ImportResult& result) {
    return result.field + QStringLiteral(": ") + result.description + QStringLiteral("\r\nRij: ") +
           QString::number(result.row) + QStringLiteral(", Kolom: ") +
           (result.column < 0 ? QString() : QString::number(result.column));
}
} // namespace

namespace SpreadsheetImport {

// Joins runs of consecutive numbers into "a-b": for 4, 7, 8, 9, 12 the inner loop stops at once
// for 4, runs j from 1 to 3 for "7-9", then gives "12". It expects rows in ascending order; 3, 3
// gives "3, 3", and an empty list gives an empty text.
QString rowList(const QList<int>& rows) {
    QStringList parts;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows.at(j + 1) == rows.at(j) + 1)
            ++j;
        parts.append(j == i ? QString::number(rows.at(i)) : QStringLiteral("%1-%2").arg(rows.at(i)).arg(rows.at(j)));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

End run(const Request& request) {
    if (!FileExists(request.workbook))
        return End::NotStarted;
    // Every row may add an address; a linked internal number rewrites the address that has it.
    const bool updates = std::any_of(request.links.cbegin(), request.links.cend(), [](const ImportLink& link) {
        return link.column.compare(QLatin1String("InternNummer"), Qt::CaseInsensitive) == 0;
    });
    if (!(updates ? RightRefusal::mayOrSay({&clsUser::bNew, &clsUser::bEdit}, kNotImported)
                  : RightRefusal::mayOrSay({&clsUser::bNew}, kNotImported)))
        return End::BackToLinks;
    // The first 5 percent stand for starting; the worker's rows fill 5 to 100.
    if (request.progress)
        request.progress->showPercent(5);
    // From here on every return clears the busy flag again, at the completed case or at the common
    // exit.
    g_bBezig = true;
    // A cancel request left from before this run must not stop it at its first row.
    if (request.cancel)
        request.cancel->store(false);

    ImportJob job;
    job.workbook = request.workbook;
    // Without a connection the job gets an empty address book and the worker's run deals with
    // that.
    job.addressBook = g_clsConnection ? g_clsConnection->sDB : QString();
    job.links = request.links;
    job.yesWords = {QStringLiteral("yes"), QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("true"),
                    TranslateWord(QStringLiteral("Ja")).toLower()};
    job.workstation = g_clsConfig ? g_clsConfig->lWerkPlekNr : 0;
    job.changeDate = canonicalDateText(Clock::today());
    job.notFoundText = g_sMsgVeldNietInKoprij;
    job.cancel = request.cancel;
    job.ending = &WorkersAskedToStop();

    ProgressForwarder progress(request.progress);
    job.rowDone = [&](int r, int last) {
        // Row r of last maps linearly onto 5 to 100: row 50 of 100 gives 52.5, and the last row is
        // passed on as the final report.
        progress.report(float(double(r) / double(last) * 95.0 + 5.0), r == last);
        if (request.afterRow)
            request.afterRow(r);
    };
    // Boxes belong to the user-interface thread; the run waits for the answer, its write lock given up.
    job.askCancel = [&](int) {
        bool stop = false;
        AskWindowThread([&] {
            stop = MsgBox(g_sMsgAnnuleren, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) == Vb::Yes;
            if (!stop) {
                request.cancel->store(false);
                if (request.cancelRefused)
                    request.cancelRefused();
            }
        });
        return stop;
    };

    ImportResult result;
    // The result is read only after RunOnWorker has returned, so the worker's write to it comes
    // first.
    RunOnWorker([&] { result = ImportRun(job).run(); });
    // The last progress the worker sent arrives before what follows.
    progress.showSent();

    switch (result.outcome) {
    case ImportResult::Outcome::Completed: {
        // The run has cleared the marks itself, with the last rows it wrote.
        g_bBezig = false;
        hide(request.progress);
        ShowFailure(request.linkFile.write(ImportLinkFile::path()), kModule, kProcedure);
        if (result.refusedRows.isEmpty())
            MsgBox(request.completedMessage, Vb::Information, g_sMelding);
        else
            MsgBox(g_sMsgRijenNietGeimporteerd + QLatin1Char(' ') + rowList(result.refusedRows) +
                       QStringLiteral("\r\n") + result.firstRefusal,
                   Vb::Exclamation, g_sMelding);
        return End::Completed;
    }
    case ImportResult::Outcome::Cancelled:
        break;
    case ImportResult::Outcome::Unreadable:
        // The workbook could not be read; it is reported under the spreadsheet program's own error
        // number, with the run's description.
        ShowErrorBox(kCannotOpenWorkbook, result.description, kModule, kProcedure);
        break;
    case ImportResult::Outcome::LinkError:
        MsgBox(linkErrorText(result), Vb::Critical, g_sMelding);
        break;
    case ImportResult::Outcome::Failed: {
        // The address book could not be written: the rows up to the one named stay imported, nothing is marked.
        const QString written = result.lastRowWritten > 0 ? g_sMsgLaatsteRijGeimporteerd + QLatin1Char(' ') +
                                                                QString::number(result.lastRowWritten)
                                                          : g_sMsgGeenRijGeimporteerd;
        // BookHeldDuringImport's text, when it gives one, is shown in place of the disk or write
        // notice. Otherwise little free room on the book's drive is named before the plain write
        // failure.
        if (const QString held = BookHeldDuringImport(result.description, written); !held.isEmpty())
            MsgBox(held, Vb::Exclamation, g_sMelding);
        else if (FileProblems::hasLittleRoom(job.addressBook))
            ShowNotices({FileProblems::notice(g_sMsgSchijfVol, job.addressBook, written)});
        else
            ShowNotices({FileProblems::notice(g_sMsgSchrijvenMislukt, job.addressBook,
                                              result.description + QStringLiteral("\r\n") + written)});
        break;
    }
    }
    // Cancelled, unreadable, link error and failure all end here with the bar hidden, so the
    // wizard goes back to its links.
    hide(request.progress);
    g_bBezig = false;
    return End::BackToLinks;
}

} // namespace SpreadsheetImport
